#pragma once
// HomeScreen: the episode player's call into the home screen, which sits above it: the
// way back at the episode end and the episode's settings popup (the back key, the home
// buttons). The home layer implements it; before it is installed both go nowhere. (The tips the story asks
// for go through FirstTimeTips.)
class HomeScreen {
public:
    virtual ~HomeScreen() = default;
    virtual void ReturnFromEpisode(int /*bookId*/) {}  // RunnerLibrary::Open
    virtual void ShowEpisodeSettings() {}              // PopupSettings::Show, no close action
};
