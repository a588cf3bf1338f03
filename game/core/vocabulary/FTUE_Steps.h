#pragma once
// FTUE_Steps: the first-time-user funnel, in the order a new player meets it. The highest
// step reported is the save's landmark (Game::FTUE_Landmark); Analytics::Send_FTUE reports
// a step only while the landmark is below it, so each step goes out once per install.
enum class FTUE_Steps : int {
    STEP_001_TERMS_SHOWN = 1,
    STEP_002_TERMS_ACCEPTED = 2,
    STEP_003_INTRO = 3,
    STEP_004_CHARACTER_CREATION = 4,
    STEP_005_CHANGE_SECTION = 5,
    STEP_006_CHARACTER_NAME = 6,
    STEP_007_CONFIRM_CREATION = 7,
    STEP_008_CREATION_END1 = 8,
    STEP_009_CREATION_END2 = 9,
    STEP_010_CONTINUE_NARRATIVE = 10,
    STEP_011_CHOOSE_ANSWER = 11,
    STEP_012_EXPLANATION = 12,
    STEP_013_CONTINUE_NARRATIVE2 = 13,
    STEP_014_CHOOSE_ANSWER2 = 14,
    STEP_015_CONTINUE_NARRATIVE3 = 15,
    STEP_016_CHOOSE_ANSWER3 = 16,
    STEP_017_EPISODE_COMPLETED = 17,
    STEP_018_HOME = 18,
    STEP_019_NEXT_EPISODE = 19,
    STEP_020_EPISODE2 = 20,
};
