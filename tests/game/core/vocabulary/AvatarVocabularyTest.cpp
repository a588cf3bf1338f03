/*
 * Checks the tables that tie avatar dresses to closet sections and the names of the avatar enums
 * to their values. Dresses map to sections and back, with swimwear as the answer for whatever has
 * no counterpart. Names are looked up by value and parsed from text, exactly or ignoring case, or
 * from a number that the enum defines. The loops cast plain integers to the enums on purpose, so
 * gaps in the numbering are tested as well.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/core/vocabulary/AvatarVocabulary.h"

namespace {

using D = AvatarDress;
using S = ClosetSection;

TEST(AvatarVocabularyTest, EveryDressFindsItsSection) {
    // Every value from below the first to beyond the last, gaps included.
    for (int dress = -1; dress <= 33; ++dress) {
        // Swimwear is the fallback: it stands for -1, 0, 8 to 19, 32 and 33, which none of the
        // ranges below cover.
        S expected = S::swimwear;
        // Dresses 1 to 7 lie 15 below their sections, so 1 gives 16 and 7 gives 22.
        if (dress >= 1 && dress <= 7) expected = static_cast<S>(15 + dress);
        if (dress == 20) expected = S::heartrate2;
        if (dress >= 21 && dress <= 25) expected = static_cast<S>(200 + dress);
        if (dress == 26) expected = S::workwear;
        // These sections are two apart: dress 27 gives 228, 28 gives 230, and 31 gives 236, which
        // is wear5.
        if (dress >= 27 && dress <= 31) expected = static_cast<S>(228 + (dress - 27) * 2);
        EXPECT_EQ(ClosetExtMethods::ToClosetSection(static_cast<D>(dress)), expected) << dress;
    }
    EXPECT_EQ(ClosetExtMethods::ToClosetSection(D::EVENINGWEAR), S::eveningwear);
    EXPECT_EQ(ClosetExtMethods::ToClosetSection(D::WEAR5), S::wear5);
    EXPECT_EQ(ClosetExtMethods::ToClosetSection(D::EXTRA1), S::swimwear);
}

TEST(AvatarVocabularyTest, EveryDressSectionFindsItsDress) {
    // The prop sections, tint and overlay fall back to swimwear. The exception is wear5prop, which
    // shares its value with wear5 and so gives WEAR5; 237, one above them, has no dress.
    const struct {
        S section;
        D dress;
    } cases[] = {
        {S::partywear, D::PARTYWEAR},
        {S::eveningwear, D::EVENINGWEAR},
        {S::heartrate2, D::HEARTRATE2},
        {S::event1, D::EVENT1},
        {S::event5, D::EVENT5},
        {S::workwear, D::WORKWEAR},
        {S::wear1, D::WEAR1},
        {S::wear3, D::WEAR3},
        {S::wear5, D::WEAR5},
        {S::wear5prop, D::WEAR5},
        {S::swimwear, D::SWIMWEAR},
        {S::tint, D::SWIMWEAR},
        {S::wear1prop, D::SWIMWEAR},
        {S::workwearprop, D::SWIMWEAR},
        {S::partywearprop, D::SWIMWEAR},
        {S::overlay, D::SWIMWEAR},
        {static_cast<S>(237), D::SWIMWEAR},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClosetExtMethods::ToAvatarDress(c.section), c.dress) << static_cast<int>(c.section);
    // Every dress with a section of its own comes back from it.
    for (int dress = 1; dress <= 31; ++dress) {
        const S section = ClosetExtMethods::ToClosetSection(static_cast<D>(dress));
        // Several dresses fall back to swimwear, so that section cannot lead back to one of them;
        // those dresses are left out of the round trip.
        if (section != S::swimwear) {
            EXPECT_EQ(ClosetExtMethods::ToAvatarDress(section), static_cast<D>(dress)) << dress;
        }
    }
}

TEST(AvatarVocabularyTest, SkinPartsHaveGapsAndFolderNames) {
    // An undefined value has an empty name, not an error.
    for (int value : {11, 18, 19}) EXPECT_EQ(NameOf(static_cast<SkinPartID>(value)), "") << value;
    EXPECT_EQ(static_cast<int>(SkinPartID::NUM_PARTS), 32);
    EXPECT_EQ(NameOf(SkinPartID::earring), "earring");
    EXPECT_EQ(NameOf(SkinPartID::wear5prop), "wear5prop");
    EXPECT_EQ(ParseSkinPartID("necklace"), SkinPartID::necklace);
    // Digits are read as a value, but a gap such as 18 is refused. Names must match in full, so
    // "earrings" does not find earring.
    EXPECT_EQ(ParseSkinPartID("20"), SkinPartID::swimwearprop);
    EXPECT_EQ(ParseSkinPartID("18"), std::nullopt);
    EXPECT_EQ(ParseSkinPartID("earrings"), std::nullopt);
    EXPECT_EQ(ParseSkinPartID("Tattooarm", NameCase::Ignore), SkinPartID::tattooarm);
    // Runs up to and including NUM_PARTS, 32; values without a name are passed over.
    for (int value = 0; value <= 32; ++value) {
        if (const std::string_view name = NameOf(static_cast<SkinPartID>(value)); !name.empty()) {
            EXPECT_EQ(ParseSkinPartID(name), static_cast<SkinPartID>(value)) << name;
        }
    }
}

// Where two enumerators share a value, looking up the name always gives the same one of them,
// while parsing accepts both. EXTRA5 and HEARTRATE2 are one number, so the crossed expectations
// below hold.
TEST(AvatarVocabularyTest, SharedValuesHaveFixedWinners) {
    EXPECT_EQ(NameOf(S::wear5prop), "wear5");
    EXPECT_EQ(NameOf(D::EXTRA5), "HEARTRATE2");
    EXPECT_EQ(ParseAvatarDress("EXTRA5"), D::HEARTRATE2);
    EXPECT_EQ(ParseAvatarDress("HEARTRATE2"), D::EXTRA5);
    EXPECT_EQ(ParseClosetSection("wear5prop"), S::wear5);
    EXPECT_EQ(NameOf(static_cast<S>(14)), "");
    EXPECT_EQ(NameOf(static_cast<D>(8)), "");
    EXPECT_EQ(NameOf(static_cast<S>(236)), "wear5");
}

TEST(AvatarVocabularyTest, NamesParseByCaseRuleOrAsDefinedNumbers) {
    const struct {
        const char* text;
        NameCase match;
        std::optional<S> section;
    } sections[] = {
        {"swimwear", NameCase::Exact, S::swimwear},  {"SWIMWEAR", NameCase::Exact, std::nullopt},
        {"SwimWear", NameCase::Ignore, S::swimwear}, {"220", NameCase::Exact, S::heartrate2},
        {"14", NameCase::Exact, std::nullopt},       {"", NameCase::Ignore, std::nullopt},
        {" hair", NameCase::Ignore, std::nullopt},   {"overlay", NameCase::Exact, S::overlay},
    };
    for (const auto& c : sections) EXPECT_EQ(ParseClosetSection(c.text, c.match), c.section) << c.text;

    // Without a case rule the match is exact, and dress names are in capitals.
    EXPECT_EQ(ParseAvatarDress("swimwear"), std::nullopt);
    EXPECT_EQ(ParseAvatarDress("heartrate2", NameCase::Ignore), D::HEARTRATE2);
    EXPECT_EQ(ParseAvatarExpresion("CTS_FLIRTY"), AvatarExpresion::CTS_FLIRTY);
    EXPECT_EQ(ParseAvatarExpresion("13"), AvatarExpresion::EXCITED);
    // 13 is defined and 14 is not, so the second number is refused.
    EXPECT_EQ(ParseAvatarExpresion("14"), std::nullopt);
    EXPECT_EQ(ParseAvatarExpresion("shocked", NameCase::Ignore), std::nullopt);
}

TEST(AvatarVocabularyTest, EveryNameReadsBackToItsValue) {
    // Sparse numbering is covered by trying each integer in a wide range. Shared values pass as
    // well, since the one name they give parses to the same number.
    for (int value = 0; value <= 1000; ++value) {
        if (const std::string_view name = NameOf(static_cast<S>(value)); !name.empty()) {
            EXPECT_EQ(ParseClosetSection(name), static_cast<S>(value)) << name;
        }
        if (const std::string_view name = NameOf(static_cast<D>(value)); !name.empty()) {
            EXPECT_EQ(ParseAvatarDress(name), static_cast<D>(value)) << name;
        }
        if (const std::string_view name = NameOf(static_cast<AvatarExpresion>(value)); !name.empty()) {
            EXPECT_EQ(ParseAvatarExpresion(name), static_cast<AvatarExpresion>(value)) << name;
        }
    }
    // The loop skips nameless values and would pass if there were no names at all, so a few are
    // fixed here.
    EXPECT_EQ(NameOf(S::tattootorso), "tattootorso");
    EXPECT_EQ(NameOf(S::unknown), "unknown");
    EXPECT_EQ(NameOf(D::SWIMWEARDATE), "SWIMWEARDATE");
    EXPECT_EQ(NameOf(AvatarExpresion::NONE), "NONE");
}

}  // namespace
