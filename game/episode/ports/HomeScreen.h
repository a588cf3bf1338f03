#pragma once
// HomeScreen: the episode player's call into the home screen, which sits above it: the
// way back at the episode end. The home layer implements it; before it is installed an
// episode's end goes nowhere. (The tips the story asks for go through FirstTimeTips.)
class HomeScreen {
public:
    virtual ~HomeScreen() = default;
    virtual void ReturnFromEpisode(int /*bookId*/) {}  // RunnerLibrary::Open
};
