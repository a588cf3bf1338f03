/*
 * Evaluates condition texts such as "{gems>=40} and !{payer}" against a fixed player. Placeholders
 * are first turned into True or False from the save game, the clock and the values passed in, and
 * the words are then worked out from left to right. A text that cannot be read gives false instead
 * of an error.
 */
#include <gtest/gtest.h>

#include "game/core/config/BusinessRules.h"
#include "game/core/time/NetworkTime.h"
#include "support/CapturedLog.h"
#include "support/CatalogueFixture.h"

namespace {

class BusinessRulesTest : public gametest::CatalogueTest {
protected:
    BusinessRulesTest() : CatalogueTest(Resources::BuiltIn) {
        // The clock is fixed in milliseconds and the install time is in seconds. The 64-bit type
        // is needed, as 1.7 trillion does not fit in 32 bits.
        NetworkTime::SetDeviceClock([] { return std::int64_t{1'700'100'000} * 1000; });
        Save().SetString("creationts", "1700000000", &Save().status());  // installed 100000 s ago
        Save().SetGems(40);
    }
};

// "True or False and False" is (True or False) and False, so false. In "True and !False or True"
// the "!" covers "False or True", which is true, so the whole is True and False.
TEST_F(BusinessRulesTest, TheExpressionLanguage) {
    const struct {
        const char* condition;
        bool holds;
    } cases[] = {
        {"True", true},
        {"  false ", false},
        {"TRUE and tRuE", true},
        {"True or False and False", false},  // left to right, no precedence
        {"False and False or True", true},
        {"True or (False and False)", true},
        {"!True", false},
        {"! False", true},
        {"!!True", true},
        {"!True or True", true},              // a leading "!" negates its operand only
        {"True and !False or True", false},   // after an operator, "!" takes the rest
        {"(True and !False) or True", true},  // ... of its group
        {"!(False or False) and True", true},
        {"", false},
        {"   ", false},
        {"True True", false},
        {"True and", false},
        {"maybe", false},
        {"True && True", false},
        {"(True", false},
        {"True)", false},
        {"{unknown}", false},
        {"{gems>=100", false},
        {"((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((True"
         "))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))",
         false},  // nesting beyond the evaluator's limit
    };
    for (const auto& c : cases) EXPECT_EQ(BusinessRules::CheckCondition(c.condition), c.holds) << c.condition;
}

TEST_F(BusinessRulesTest, PlaceholdersTestThePlayersValues) {
    const struct {
        const char* condition;
        bool holds;
    } cases[] = {
        {"{payer}", false},
        {"{gems>=100} or {payer}", false},
        {"{gems>=40} and {gems<=40} and {gems==40}", true},
        {"{gems!=40} or {gems>40} or {gems<40}", false},
        {"{gems> 39 }", true},
        {"{gems}", false},    // no operator: false
        {"{gems>=}", false},  // no number: the whole condition
        {"{gems>=ten}", false},
        {"{time_since_install<100001} and !{time_since_install<100000}", true},
        {"{level>=3}", true},
        {"{level>=4} or {streak==2}", true},
    };
    // level and streak come from the caller's map, gems and the install time from the fixture.
    // With 100000 s since the install, "<100001" holds and "<100000" does not, which pins the
    // value exactly.
    for (const auto& c : cases)
        EXPECT_EQ(BusinessRules::CheckCondition(c.condition, {{"level", 3}, {"streak", 2}}), c.holds)
            << c.condition;

    Save().SetPayer();
    EXPECT_TRUE(BusinessRules::CheckCondition("{payer}"));
    EXPECT_TRUE(BusinessRules::CheckCondition("{gems>=100} or {payer}"));
}

TEST_F(BusinessRulesTest, AnInstallTimeThatIsNoNumberCountsAsZeroAndIsTheOneLoggedError) {
    gametest::CapturedLog log;
    EXPECT_FALSE(BusinessRules::CheckCondition("{gems>=100}"));
    EXPECT_FALSE(BusinessRules::CheckCondition("maybe"));
    EXPECT_TRUE(log.errors.empty());

    // With an install time of 0 the time since then is the clock itself, 1700100000 s. "yesterday"
    // gives the same result but logs an error.
    Save().SetString("creationts", "", &Save().status());
    EXPECT_TRUE(BusinessRules::CheckCondition("{time_since_install==1700100000}")) << "empty counts as 0";
    EXPECT_TRUE(log.errors.empty());
    Save().SetString("creationts", "yesterday", &Save().status());
    EXPECT_TRUE(BusinessRules::CheckCondition("{time_since_install==1700100000}"));
    EXPECT_EQ(log.errors.size(), 1u) << log.All();

    // The difference is -2402344800, below the smallest 32-bit number; simply wrapped round it
    // would be 1892622496 and the test would fail.
    Save().SetString("creationts", "4102444800", &Save().status());  // after 2038
    EXPECT_TRUE(BusinessRules::CheckCondition("{time_since_install<0}"));
}

// Three outcomes: true, false, and no value when the right side is not a number, which is what
// makes a whole condition fail. A single "=" is no operator and gives plain false.
TEST_F(BusinessRulesTest, ComparingOnePiece) {
    const struct {
        const char* piece;
        std::optional<bool> result;
    } cases[] = {
        {"{gems==5}", true}, {"{gems!=5}", false}, {"{gems>=6}", false}, {"{gems<=5}", true},
        {"{gems>4}", true},  {"{gems<5}", false},  {"{gems=5}", false},  {"{gems>x}", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(BusinessRules::CompareIntElement(c.piece, 5), c.result) << c.piece;
    EXPECT_EQ(BusinessRules::ReplaceIntConditions("{n>1} and {n>1} or {n<0}", "n", 2),
              "True and True or False");
    // A brace that is not closed gives no text at all, not a partly replaced one.
    EXPECT_FALSE(BusinessRules::ReplaceIntConditions("{n>1", "n", 2));
}

}  // namespace
