// Core::Util's number texts, numerals, keys, version numbers and list helpers.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/core/helpers/Util.h"
#include "game/core/settings/Version.h"

using Core::NumberCulture;
using Core::Util;

TEST(UtilNumberText, GroupsThousandsInTheGivenCulture) {
    // The first text separates the thousands and the second the decimals, as 1.234,50 shows.
    const NumberCulture german{".", ",", 3};
    // With decimals there are always two digits, so 1234.5 becomes 1,234.50. Without them the
    // number is rounded to a whole one, so 1234.6 becomes 1,235.
    const struct {
        double number;
        bool decimals;
        const char* english;
        const char* german;
    } cases[] = {
        {0, false, "0", "0"},
        {999, false, "999", "999"},
        {1000, false, "1,000", "1.000"},
        {1000000, false, "1,000,000", "1.000.000"},
        {-1234567, false, "-1,234,567", "-1.234.567"},
        {1234.5, true, "1,234.50", "1.234,50"},
        {0.125, true, "0.12", "0,12"},  // an exact half goes to the even digit
        {2.675, true, "2.67", "2,67"},  // 2.675 is just below 2.675 in binary
        {1234.6, false, "1,235", "1.235"},
        {-0.4, false, "0", "0"},  // no "-0"
        {1e21, false, "1,000,000,000,000,000,000,000", "1.000.000.000.000.000.000.000"},
    };
    for (const auto& c : cases) {
        // Leaving the culture out must give the English form.
        EXPECT_EQ(Util::NumberToString(c.number, c.decimals), c.english) << c.number;
        EXPECT_EQ(Util::NumberToString(c.number, c.decimals, german), c.german) << c.number;
    }
}

TEST(UtilNumberText, RomanNumeralsFromOneTo3999Only) {
    // Numbers outside 1 to 3999 give an empty text. 1994 is built from the largest pieces down: M
    // (1000), CM (900), XC (90) and IV (4).
    const std::map<int, std::string> cases = {{0, ""},    {-5, ""},          {4000, ""},         {1, "I"},
                                              {4, "IV"},  {9, "IX"},         {14, "XIV"},        {40, "XL"},
                                              {90, "XC"}, {1994, "MCMXCIV"}, {3999, "MMMCMXCIX"}};
    for (const auto& [number, roman] : cases) EXPECT_EQ(Util::NumberToRoman(number), roman) << number;
}

TEST(UtilText, UpperCasesLatinGreekAndCyrillicAndLeavesTheRest) {
    EXPECT_EQ(Util::MakeFirstLetterUpperCase(""), "");
    EXPECT_EQ(Util::MakeFirstLetterUpperCase("hello world"), "Hello world");
    EXPECT_EQ(Util::MakeFirstLetterUpperCase("\xC3\xA9t\xC3\xA9"), "\xC3\x89t\xC3\xA9");  // été -> Été
    // A digit has no upper case, and the search does not move on to the "s" behind it.
    EXPECT_EQ(Util::MakeFirstLetterUpperCase("1st"), "1st");
    // Tags are not recognised as markup: their letters are raised like the rest of the text.
    EXPECT_EQ(Util::ToUpperCase("<color=red>Señor ľudia</color>"), "<COLOR=RED>SEÑOR ĽUDIA</COLOR>");
    // The final sigma ς has the same capital as σ, so it becomes Σ too.
    EXPECT_EQ(Util::ToUpperCase("αβς привіт"), "ΑΒΣ ПРИВІТ");
    EXPECT_EQ(Util::ToUpperCase("straße \xF0\x9F\x98\x80 \xFF"), "STRAßE \xF0\x9F\x98\x80 \xFF")
        << "no single upper-case ß; emoji and invalid bytes pass through";
}

TEST(UtilText, CloudKeysWriteEveryDotAsAt) {
    EXPECT_EQ(Util::ToFirebaseKey("tops.shirt.red"), "tops@shirt@red");
    EXPECT_EQ(Util::ToFirebaseKey("nodots"), "nodots");
    EXPECT_EQ(Util::ToFirebaseKey(""), "");
}

TEST(UtilValues, VersionNumbersOfThreePieces) {
    // The three pieces are added as hundreds, tens and ones, so 2.3.1 gives 231. A piece above
    // nine carries over: 1.10.2 is 100 + 100 + 2 = 202, the same as 2.0.2 would give. Blanks
    // around the text and a fourth piece are ignored. Fewer than three pieces, an empty piece or
    // one that is not a plain number gives 0, and so does 99999999.0.0, whose hundreds would not
    // fit a 32-bit int.
    const std::map<std::string, int> cases = {{"2.3.1", 231},   {" 2.3.1 ", 231}, {"1.10.2", 202},
                                              {"1.0.0.9", 100}, {"3.0", 0},       {"", 0},
                                              {"   ", 0},       {"2.x.1", 0},     {"2..1", 0},
                                              {"2.3.1a", 0},    {"2.3.", 0},      {"99999999.0.0", 0}};
    for (const auto& [text, number] : cases)
        EXPECT_EQ(Util::VersionNumber(text), number) << '"' << text << '"';
    EXPECT_EQ(Util::GetGameVersion(), Util::VersionNumber(ApplicationVersion));
    // Since 0 stands for text that cannot be read, a positive number shows that the application's
    // own version has the expected form.
    EXPECT_GT(Util::GetGameVersion(), 0) << ApplicationVersion;
}

TEST(UtilValues, ClampAndTryGetValue) {
    EXPECT_EQ(Util::Clamp(5, 10, 3), 3) << "max wins when min exceeds it";
    EXPECT_EQ(Util::Clamp(-1, 0, 9), 0);
    EXPECT_EQ(Util::Clamp(12, 0, 9), 9);
    EXPECT_EQ(Util::Clamp(4, 0, 9), 4);

    const std::vector<std::string> list = {"a", "b"};
    EXPECT_EQ(Util::TryGetValue(list, 1), "b");
    // An index below or past the list gives the element type's default value, an empty text or 0,
    // instead of reading outside the list.
    EXPECT_EQ(Util::TryGetValue(list, -1), "");
    EXPECT_EQ(Util::TryGetValue(list, 2), "");
    EXPECT_EQ(Util::TryGetValue(std::vector<int>{}, 0), 0);
}

TEST(UtilValues, ShuffleKeepsTheElementsAndLetsEitherComeFirst) {
    std::vector<int> empty, one = {7};
    Util::Shuffle(empty);
    Util::Shuffle(one);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{7});

    std::vector<int> many = {1, 2, 3, 4, 5, 6, 7, 8};
    Util::Shuffle(many);
    // The shuffled order is random and cannot be asserted, so a sorted copy shows that nothing was
    // lost or doubled.
    std::vector<int> sorted = many;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));

    // Two elements: each order about half of the time (the bounds are far out at 2000 runs).
    int swapped = 0;
    // About 1000 swaps are expected, with a standard deviation of about 22, so the bounds lie some
    // nine deviations away and a fair shuffle practically never fails here.
    for (int run = 0; run < 2000; ++run) {
        std::vector<int> pair = {0, 1};
        Util::Shuffle(pair);
        swapped += pair[0] == 1;
    }
    EXPECT_GT(swapped, 800);
    EXPECT_LT(swapped, 1200);
}

TEST(UtilAvatarNames, ExpressionsAndDressesInAnyCaseWithTheirFallBacks) {
    EXPECT_EQ(Util::StringToExpression("happy"), AvatarExpresion::HAPPY);
    EXPECT_EQ(Util::StringToExpression("CTS_Flirty"), AvatarExpresion::CTS_FLIRTY);
    // Text holding a number selects the expression with that value.
    EXPECT_EQ(Util::StringToExpression("4"), AvatarExpresion::HAPPY);
    // Unknown and empty names fall back to a usable value instead of failing: IDLE for
    // expressions, SWIMWEAR for dresses.
    EXPECT_EQ(Util::StringToExpression("unknown"), AvatarExpresion::IDLE);
    EXPECT_EQ(Util::StringToExpression(""), AvatarExpresion::IDLE);
    EXPECT_EQ(Util::StringToAvatarDress("swimwear"), AvatarDress::SWIMWEAR);
    EXPECT_EQ(Util::StringToAvatarDress("eveningWear"), AvatarDress::EVENINGWEAR);
    // This name is an alias: the text and the enumerator it selects differ.
    EXPECT_EQ(Util::StringToAvatarDress("extra5"), AvatarDress::HEARTRATE2);
    EXPECT_EQ(Util::StringToAvatarDress("unknown"), AvatarDress::SWIMWEAR);
    EXPECT_EQ(Util::StringToAvatarDress(""), AvatarDress::SWIMWEAR);
}

TEST(UtilWeb, EscapesForAddressesWithBlanksAsPercent20) {
    // A blank becomes %20 and a real plus %2B, so the two cannot be confused. Letters, digits and
    // - _ . ~ stay as they are, and other text is escaped byte by byte, which turns the two UTF-8
    // bytes of é into %C3%A9.
    const std::map<std::string, std::string> cases = {
        {"a b", "a%20b"},         {"a+b", "a%2Bb"},
        {"Az09-_.~", "Az09-_.~"}, {"x&y=z/?#", "x%26y%3Dz%2F%3F%23"},
        {"\xC3\xA9", "%C3%A9"},   {"", ""},
    };
    for (const auto& [text, escaped] : cases) EXPECT_EQ(Util::MyEscapeURL(text), escaped) << text;
}

TEST(UtilWeb, Md5InUpperCaseHex) {
    const std::string abc = "abc";
    // No bytes still have a proper digest, unlike the empty text calcFileMD5 gives for a missing
    // resource.
    EXPECT_EQ(Util::calcMD5({}), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(Util::calcMD5({reinterpret_cast<const std::uint8_t*>(abc.data()), abc.size()}),
              "900150983CD24FB0D6963F7D28E17F72");
}
