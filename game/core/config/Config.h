#pragma once
// Config: the game's tunable settings by section and key ("Lives/maxLives"): the remote
// document first, then the built-in "Data/Config", then the default written at the call.
// For now only the code defaults answer; the two documents come with the configuration.
class Config {
public:
    static int TicketsMaxAmount();  // "Lives/maxLives", 2; a value of 0 or less also gives 2
};
