#pragma once
// FirstTimeTips: the numbered first-time tips, which the home layer shows. Character
// creation asks for tip 1 when it starts, the wardrobe for tip 2 and the episode command
// "FTUE" for the tip it names; a tip shows only when it is the next one due
// (FTUE::CheckFTUE, PopupFTUE::Show). Before the port is installed no tip shows.
class FirstTimeTips {
public:
    virtual ~FirstTimeTips() = default;
    virtual void ShowIfDue(int /*step*/) {}
};
