#pragma once
// Telling the player, through the message box, that their files are in trouble. The
// files load at start-up, before the popups and the texts exist: a notice shows from the
// next frame on, once the popups can. A notice already waiting is not queued twice.
#include <string>

class PlayerNotice {
public:
    static constexpr const char* ProgressUnreadable = "progressUnreadable";  // text keys of the body
    static constexpr const char* ProgressNotSaved = "progressNotSaved";

    static void Tell(const std::string& bodyKey);
};
