#pragma once
// HomeScreen: the episode player's calls into the home screen, which sits above it: the
// way back at the episode end and the first-time tips the story asks for. The home layer
// implements it; before it is installed an episode's end goes nowhere and no tip shows.
class HomeScreen {
public:
    virtual ~HomeScreen() = default;
    virtual void ReturnFromEpisode(int /*bookId*/) {}  // RunnerLibrary::Open
    // Shows the tip of that first-time step when it is due (FTUE::CheckFTUE, PopupFTUE::Show).
    virtual void ShowTipIfDue(int /*step*/) {}
};
