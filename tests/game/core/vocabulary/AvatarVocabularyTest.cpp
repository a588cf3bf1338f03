#include <gtest/gtest.h>

#include <string>

#include "game/core/vocabulary/AvatarVocabulary.h"

namespace {

using D = AvatarDress;
using S = ClosetSection;

TEST(AvatarVocabularyTest, EveryDressFindsItsSection) {
    // Every value from below the first to beyond the last, gaps included.
    for (int dress = -1; dress <= 33; ++dress) {
        S expected = S::swimwear;
        if (dress >= 1 && dress <= 7) expected = static_cast<S>(15 + dress);
        if (dress == 20) expected = S::heartrate2;
        if (dress >= 21 && dress <= 25) expected = static_cast<S>(200 + dress);
        if (dress == 26) expected = S::workwear;
        if (dress >= 27 && dress <= 31) expected = static_cast<S>(228 + (dress - 27) * 2);
        EXPECT_EQ(ClosetExtMethods::ToClosetSection(static_cast<D>(dress)), expected) << dress;
    }
    EXPECT_EQ(ClosetExtMethods::ToClosetSection(D::EVENINGWEAR), S::eveningwear);
    EXPECT_EQ(ClosetExtMethods::ToClosetSection(D::WEAR5), S::wear5);
    EXPECT_EQ(ClosetExtMethods::ToClosetSection(D::EXTRA1), S::swimwear);
}

TEST(AvatarVocabularyTest, SharedValuesHaveFixedWinners) {
    EXPECT_EQ(NameOf(S::wear5prop), "wear5");
    EXPECT_EQ(NameOf(D::EXTRA5), "HEARTRATE2");
    EXPECT_EQ(ParseAvatarDress("EXTRA5"), D::HEARTRATE2);
    EXPECT_EQ(ParseAvatarDress("HEARTRATE2"), D::EXTRA5);
    EXPECT_EQ(ParseClosetSection("wear5prop"), S::wear5);
    EXPECT_EQ(NameOf(static_cast<S>(14)), "");
    EXPECT_EQ(NameOf(static_cast<D>(8)), "");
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

    EXPECT_EQ(ParseAvatarDress("swimwear"), std::nullopt);
    EXPECT_EQ(ParseAvatarDress("heartrate2", NameCase::Ignore), D::HEARTRATE2);
    EXPECT_EQ(ParseAvatarExpresion("CTS_FLIRTY"), AvatarExpresion::CTS_FLIRTY);
    EXPECT_EQ(ParseAvatarExpresion("13"), AvatarExpresion::EXCITED);
    EXPECT_EQ(ParseAvatarExpresion("14"), std::nullopt);
    EXPECT_EQ(ParseAvatarExpresion("shocked", NameCase::Ignore), std::nullopt);
}

TEST(AvatarVocabularyTest, EveryNameReadsBackToItsValue) {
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
    EXPECT_EQ(NameOf(S::tattootorso), "tattootorso");
    EXPECT_EQ(NameOf(S::unknown), "unknown");
    EXPECT_EQ(NameOf(D::SWIMWEARDATE), "SWIMWEARDATE");
    EXPECT_EQ(NameOf(AvatarExpresion::NONE), "NONE");
}

}  // namespace
