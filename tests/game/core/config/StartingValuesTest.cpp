/*
 * Checks how starting gems and tickets from a JSON payload reach a new player's save.
 * InitialValues::LoadJson keeps the first payload of the run and applies it, and one preference
 * flag for each value records that its turn has passed. Amounts the player has already changed,
 * and players who have played before, are left alone.
 */
#include <gtest/gtest.h>

#include "game/core/config/InitialValues.h"
#include "game/core/files/PreferenceFlags.h"
#include "game/core/time/NetworkTime.h"
#include "support/CatalogueFixture.h"

namespace {

class StartingValuesTest : public gametest::CatalogueTest {
protected:
    StartingValuesTest() : CatalogueTest(Resources::BuiltIn) {
        // The device clock counts in milliseconds while the tickets' origin is in seconds, hence
        // the factor of 1000.
        NetworkTime::SetDeviceClock([] { return std::int64_t{1'700'000'000} * 1000; });
        // 42 is a marker: if it is still there later, no ticket recovery was started.
        Save().SetTicketsOriginTS(42);
    }
    static bool GemsFlag() { return PreferenceFlags::IsSet("TAVO2_Initial_Gems_Set"); }
    static bool TicketsFlag() { return PreferenceFlags::IsSet("TAVO2_Initial_Tickets_Set"); }
};

TEST_F(StartingValuesTest, ANewPlayerGetsThemOnceAndTheSaveKeepsItsTimestamp) {
    InitialValues::LoadJson(R"({"gems": 50, "tickets": 3})");
    EXPECT_EQ(Save().Gems(), 50);
    EXPECT_EQ(Save().Tickets(), 3);
    EXPECT_EQ(Save().TicketsOriginTS(), 42) << "3 is above the count: no recovery starts";
    EXPECT_TRUE(GemsFlag());
    EXPECT_TRUE(TicketsFlag());
    EXPECT_FALSE(Save().dirty) << "saved";
    EXPECT_EQ(Save().Timestamp(), "") << "without a new timestamp";

    // Later payloads of the run neither apply nor replace the first values.
    PreferenceFlags::Set("TAVO2_Initial_Gems_Set", false);
    // With the flag cleared and the gems back at the untouched 20, only the remembered first
    // payload can keep the 70 out.
    Save().SetGems(20);
    InitialValues::LoadJson(R"({"gems": 70})");
    EXPECT_EQ(Save().Gems(), 20);
    EXPECT_EQ(InitialValues::Gems(), 50);
}

TEST_F(StartingValuesTest, EachValueAppliesOnlyOverTheUntouchedNewSave) {
    struct Case {
        const char* what;
        const char* payload;
        int gemsBefore, ticketsBefore;
        int gemsAfter, ticketsAfter;
        bool originNow;
    };
    // A new save holds 20 gems and 2 tickets, and a value is applied only over exactly that
    // amount. Zero is a valid number of gems but not of tickets. One ticket is below the cap of 2,
    // so recovery starts and the origin becomes the current time.
    const Case cases[] = {
        {"gems already spent", R"({"gems": 50})", 15, 2, 15, 2, false},
        {"fewer tickets than the cap", R"({"tickets": 1})", 20, 2, 20, 1, true},
        {"tickets already spent", R"({"tickets": 3})", 20, 1, 20, 1, false},
        {"zero tickets", R"({"tickets": 0})", 20, 2, 20, 2, false},
        {"no gems", R"({"gems": 0})", 20, 2, 0, 2, false},
        {"negative gems", R"({"gems": -5})", 20, 2, 20, 2, false},
        {"gems with a decimal point", R"({"gems": 50.0})", 20, 2, 20, 2, false},
        {"texts", R"({"gems": "50", "tickets": "3"})", 20, 2, 20, 2, false},
    };
    for (const Case& c : cases) {
        PreferenceFlags::Set("TAVO2_Initial_Gems_Set", false);
        PreferenceFlags::Set("TAVO2_Initial_Tickets_Set", false);
        // LoadJson ignores later payloads while a first one is remembered, so without this reset
        // each case would run on the first case's values.
        InitialValues::initialValues.reset();
        Save().SetGems(c.gemsBefore);
        Save().SetTickets(c.ticketsBefore);
        Save().SetTicketsOriginTS(42);
        InitialValues::LoadJson(c.payload);
        // Both calls repeat what LoadJson may already have done. They must not change the amounts
        // again, and after them both flags stand even for a value that was refused or absent.
        Save().SetInitialGems();
        Save().SetInitialTickets();
        EXPECT_EQ(Save().Gems(), c.gemsAfter) << c.what;
        EXPECT_EQ(Save().Tickets(), c.ticketsAfter) << c.what;
        EXPECT_EQ(Save().TicketsOriginTS(), c.originNow ? 1'700'000'000 : 42) << c.what;
        EXPECT_TRUE(GemsFlag() && TicketsFlag()) << c.what << ": the flags are set in every case";
    }
}

TEST_F(StartingValuesTest, AReturningPlayerOrAnUnreadablePayloadChangesNothing) {
    // The key has no quotes, so the text is not valid JSON and no values come of it.
    InitialValues::LoadJson("{gems: 50");
    EXPECT_EQ(Save().Gems(), 20);
    EXPECT_FALSE(GemsFlag()) << "nothing raised";

    // Games played make this a returning player. No flag is raised here, unlike for a value
    // refused on a new save.
    Save().SetGamesPlayed(2);
    InitialValues::LoadJson(R"({"gems": 50})");
    EXPECT_EQ(Save().Gems(), 20);
    EXPECT_FALSE(GemsFlag());
}

TEST_F(StartingValuesTest, FlagsFromAnEarlierInstallRunStopTheValues) {
    // Only the gems flag is set, and the two are independent: the gems stay at 20 while the
    // tickets still rise to 3.
    PreferenceFlags::Set("TAVO2_Initial_Gems_Set", true);
    InitialValues::LoadJson(R"({"gems": 50, "tickets": 3})");
    EXPECT_EQ(Save().Gems(), 20);
    EXPECT_EQ(Save().Tickets(), 3);
}

}  // namespace
