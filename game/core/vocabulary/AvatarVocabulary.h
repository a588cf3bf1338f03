#pragma once
// The avatar vocabulary every avatar, the wardrobe and the story's outfit commands speak:
// wardrobe sections, dress types, facial expressions and the parts of the player's skeletal
// look, each an int enumeration with its names. Section names are lower case and go into save keys as they
// stand; dress and expression names are upper case, as story scripts write them. Where two names share a
// value, turning the value into a name gives one fixed winner (236 is "wear5", dress 20
// is "HEARTRATE2"), while both names parse.
//   NameOf(ClosetSection::wear5prop) == "wear5"
//   ParseAvatarDress("EXTRA5") == AvatarDress::HEARTRATE2
#include <optional>
#include <string_view>

#include "game/core/helpers/NameTable.h"

enum class ClosetSection : int {
    hair = 0,
    eyes = 1,
    eyebrow = 2,
    nose = 3,
    mouth = 4,
    skin = 5,
    tint = 6,
    iris = 7,
    lipstick = 8,
    earrings = 9,
    necklace = 10,
    bracelet = 11,
    anklet = 12,
    shoes = 13,
    swimwear = 15,
    partywear = 16,
    daywear = 17,
    sleep = 18,
    finale = 19,
    promwear = 20,
    heartrate = 21,
    eveningwear = 22,
    piercing = 50,
    tattooarm = 51,
    tattoolegs = 52,
    tattootorso = 53,
    body = 110,
    swimwearprop = 115,
    partywearprop = 116,
    daywearprop = 117,
    sleepprop = 118,
    finaleprop = 119,
    promprop = 120,
    heartrateprop = 121,
    eveningwearprop = 122,
    heartrate2 = 220,
    event1 = 221,
    event2 = 222,
    event3 = 223,
    event4 = 224,
    event5 = 225,
    workwear = 226,
    workwearprop = 227,
    wear1 = 228,
    wear1prop = 229,
    wear2 = 230,
    wear2prop = 231,
    wear3 = 232,
    wear3prop = 233,
    wear4 = 234,
    wear4prop = 235,
    wear5 = 236,
    wear5prop = 236,  // no value of its own: shares the save key and item prefix of wear5
    overlay = 777,    // the layered character's overlay outfits
    unknown = 999,    // where an item key already names its section
};

enum class AvatarDress : int {
    SWIMWEAR = 0,
    PARTYWEAR = 1,
    DAYWEAR = 2,
    SLEEP = 3,
    FINALE = 4,
    PROMWEAR = 5,
    HEARTRATE = 6,
    EVENINGWEAR = 7,
    PAINT = 10,
    STEAM = 11,
    DAYWEAR2 = 12,
    SWIMWEARDATE = 13,
    NUDE = 14,
    TALENTSHOW = 15,
    EXTRA1 = 16,
    EXTRA2 = 17,
    EXTRA3 = 18,
    EXTRA4 = 19,
    EXTRA5 = 20,
    HEARTRATE2 = 20,  // the same value as EXTRA5; its name wins
    EVENT1 = 21,
    EVENT2 = 22,
    EVENT3 = 23,
    EVENT4 = 24,
    EVENT5 = 25,
    WORKWEAR = 26,
    WEAR1 = 27,
    WEAR2 = 28,
    WEAR3 = 29,
    WEAR4 = 30,
    WEAR5 = 31,
};

enum class AvatarExpresion : int {
    NONE = 0,  // no expression animation started yet
    IDLE = 1,
    ANGRY = 2,
    FLIRTY = 3,
    HAPPY = 4,
    SAD = 5,
    SURPRISED = 6,
    EMBARRASSED = 7,
    SUSPICIOUS = 8,
    THINKING = 9,
    CTS_FLIRTY = 10,
    SERIOUS = 11,
    EVIL = 12,
    EXCITED = 13,
};

// The parts of the player's skeletal look, in the order the look is assembled. The names
// double as skeleton skin folder names and appear in the book data's hidden-part lists.
enum class SkinPartID : int {
    skin = 0,
    dress = 1,
    hair = 2,
    eyes = 3,
    nose = 4,
    iris = 5,
    mouth = 6,
    bracelet = 7,
    earring = 8,
    necklace = 9,
    shoes = 10,
    eyebrow = 12,
    anklet = 13,
    piercing = 14,
    tattooarm = 15,
    tattoolegs = 16,
    tattootorso = 17,
    swimwearprop = 20,
    partywearprop = 21,
    daywearprop = 22,
    sleepprop = 23,
    finaleprop = 24,
    promprop = 25,
    eveningwearprop = 26,
    wear1prop = 27,
    wear2prop = 28,
    wear3prop = 29,
    wear4prop = 30,
    wear5prop = 31,
    NUM_PARTS = 32,
};

// The member's name; empty for a value that names no member.
std::string_view NameOf(ClosetSection section);
std::string_view NameOf(AvatarDress dress);
std::string_view NameOf(AvatarExpresion expression);
std::string_view NameOf(SkinPartID part);

// A member by name, or a decimal number that is a member's value; none otherwise.
std::optional<ClosetSection> ParseClosetSection(std::string_view text, NameCase match = NameCase::Exact);
std::optional<AvatarDress> ParseAvatarDress(std::string_view text, NameCase match = NameCase::Exact);
std::optional<AvatarExpresion> ParseAvatarExpresion(std::string_view text, NameCase match = NameCase::Exact);
std::optional<SkinPartID> ParseSkinPartID(std::string_view text, NameCase match = NameCase::Exact);

class ClosetExtMethods {
public:
    ClosetExtMethods() = delete;

    // The wardrobe section that holds the dress; swimwear for every dress without one.
    static ClosetSection ToClosetSection(AvatarDress dress);
    // The dress a dress section holds; SWIMWEAR for every other section.
    static AvatarDress ToAvatarDress(ClosetSection section);
};
