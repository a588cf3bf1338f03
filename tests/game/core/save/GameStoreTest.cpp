/*
 * Covers typed access to the save tree and to the preferences. Setters lower-case the key, store
 * the value as text, mark the tree dirty and, given a path, note the change in dictToUpload;
 * getters turn the text back or give a default. Node functions such as status and GetBookNode hand
 * out the part of the tree to work on, creating it when missing. The sound, haptic and
 * notification switches live apart, in the shared preferences, where a missing key has its own
 * meaning.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SaveGameTest.h"
#include "engine/prefs/Preferences.h"
#include "game/core/hub/App.h"

namespace {

using GameStoreTest = SaveGameTest;

TEST_F(GameStoreTest, SettersLowerCaseKeyAndPathStoreTextAndMarkTheTreeDirty) {
    Game& game = CreateGame();
    game.SetString("ticketsOrigin", "1700000000", &game.status(), "/status/ticketsOrigin");
    game.SetInt("Level", 4, &game.progress(), "/progress/Level");
    game.SetFloat("score", 1.5f, &game.status());  // no path: not uploaded
    // The upload path is lower-cased whole, while the book key in the tree keeps its capital, so
    // the two spellings differ: library/sunreach_5 against Sunreach_5.
    game.SetString("closet_id", "2", &game.GetBookNode("Sunreach_5"), "library/Sunreach_5/closet/closet_id");
    EXPECT_TRUE(game.dirty);
    EXPECT_EQ(game.Savegame["status"]["ticketsorigin"], "1700000000");
    EXPECT_EQ(game.Savegame["progress"]["level"], "4");
    EXPECT_EQ(game.Savegame["status"]["score"], "1.5");
    EXPECT_TRUE(game.Savegame["library"].contains("Sunreach_5")) << "book keys are kept as given";
    EXPECT_EQ(game.dictToUpload, (std::map<std::string, std::string>{
                                     {"/progress/level", "4"},
                                     {"/status/ticketsorigin", "1700000000"},
                                     {"library/sunreach_5/closet/closet_id", "2"},
                                 }));
    EXPECT_EQ(game.GetString("TICKETSORIGIN", &game.status()), "1700000000");
}

TEST_F(GameStoreTest, AnEmptyKeyChangesNothing) {
    WriteData("savegame.dat", Enciphered(R"({"status":{"gems":"20"}})"));  // a tree on disk: not dirty
    Game& game = CreateGame();
    const Json before = game.Savegame;
    game.SetString("", "x", &game.status(), "/status/");
    EXPECT_FALSE(game.dirty);
    EXPECT_EQ(game.Savegame, before);
    EXPECT_TRUE(game.dictToUpload.empty());
}

TEST_F(GameStoreTest, GettersGiveTheirDefaultForAnythingButTheirKindOfText) {
    Game& game = CreateGame();
    struct Case {
        const char* what;
        Json stored;  // null: the key is missing
        int asInt;
        std::string asString;
        float asFloat;
    };
    // An integer needs the complete text to be a whole number that fits an int: "1.5" and
    // 99999999999 give the default, though both read as floats. A real JSON number gives the
    // default from the three getters, since they expect text.
    const Case cases[] = {
        {"digits", "12", 12, "12", 12.0f},
        {"blanks and sign", " +7 ", 7, " +7 ", 7.0f},
        {"negative", "-4", -4, "-4", -4.0f},
        {"a fraction", "1.5", -1, "1.5", 1.5f},
        {"out of range", "99999999999", -1, "99999999999", 99999999999.0f},
        {"words", "abc", -1, "abc", 0.0f},
        {"empty", "", -1, "", 0.0f},
        {"a JSON number", 12, -1, "dflt", 0.0f},
        {"missing", nullptr, -1, "dflt", 0.0f},
    };
    for (const Case& c : cases) {
        game.status().erase("value");
        if (!c.stored.is_null()) game.status()["value"] = c.stored;
        EXPECT_EQ(game.GetInt("value", &game.status(), -1), c.asInt) << c.what;
        EXPECT_EQ(game.GetString("value", &game.status(), "dflt"), c.asString) << c.what;
        EXPECT_FLOAT_EQ(game.GetFloat("value", &game.status()), c.asFloat) << c.what;
    }
}

TEST_F(GameStoreTest, NodesAreCreatedOnFirstUseAndAnEmptyBookKeyWritesToInvalid) {
    WriteData("savegame.dat", Enciphered(R"({"status":{"gems":"3"}})"));
    Game& game = CreateGame();
    App::SetBook("marivane_1");
    game.SetString("skin_id", "2", &game.bookCloset());
    game.SetInt("hair@1", 2, &game.bookClosetUnlocks());
    game.SetInt("hair@1", 1, &game.bookClosetUsed());
    game.SetInt("hair@2", 2, &game.bookClosetUnlocksBySeason("sunreach_5"));
    game.SetString("name", "Ana", &game.GetBookNode(""));
    game.SetString("b", "x", &game.abTestsNarrative());
    // The whole tree is compared, so a node created under a wrong book would show as well.
    EXPECT_EQ(game.Savegame, Json::parse(R"({"status":{"gems":"3"},"library":{
        "marivane_1":{"closet":{"skin_id":"2"},"closet_unlocks":{"hair@1":"2"},"closet_used":{"hair@1":"1"}},
        "sunreach_5":{"closet_unlocks":{"hair@2":"2"}},
        "invalid":{"name":"Ana"}},
        "abtests":{"narrative":{"b":"x"}}})"));
    game.questprogress();
    EXPECT_TRUE(game.Savegame["questprogress"].is_object());
}

TEST_F(GameStoreTest, SummaryJoinsTheWalletAndTheLastBooksProgress) {
    WriteData("savegame.dat", Enciphered(R"({"status":{"tickets":"2","gamesplayed":"1"}})"));
    Game& game = CreateGame();
    // The parts are gems, tickets, games played, last book and that book's ticket episode. Tickets
    // and games come from the file; the other three are defaults.
    EXPECT_EQ(game.SummaryCollect(), "20;2;1;marivane_1;1");
    game.SetString("lastbook", "sunreach_5", &game.status());
    game.SetInt("ticket_episodes", 6, &game.GetBookNode("sunreach_5"));
    EXPECT_EQ(game.SummaryCollect(), "20;2;1;sunreach_5;6");
}

TEST_F(GameStoreTest, TicketsFallBackToTheLegacyCountOrTheCapAndWriteItBack) {
    struct Case {
        const char* what;
        const char* stored;   // none: missing
        std::int64_t legacy;  // -1: no legacy preference
        int tickets;
        bool writtenBack;
    };
    // A missing or unreadable count takes the legacy preference if there is one, even 0, and else
    // the cap of 2. A negative count goes straight to 2 and skips the legacy 3.
    const Case cases[] = {
        {"stored", "1", 3, 1, false},
        {"missing, legacy 3", nullptr, 3, 3, true},
        {"missing, no legacy", nullptr, -1, 2, true},
        {"negative", "-1", 3, 2, true},
        {"unreadable, legacy 0", "x", 0, 0, true},
    };
    for (const Case& c : cases) {
        // The preferences outlive the game of a row, so the legacy value of the row before is
        // removed first.
        engine::prefs::Shared().DeleteKey("TAVO2_Lives");
        if (c.legacy >= 0) engine::prefs::Shared().SetInt("TAVO2_Lives", c.legacy);
        Game& game = CreateGame();
        game.status().erase("tickets");
        if (c.stored) game.status()["tickets"] = c.stored;
        // Emptied after loading, so that a /status/tickets entry below can come from Tickets()
        // alone.
        game.dictToUpload.clear();
        EXPECT_EQ(game.Tickets(), c.tickets) << c.what;
        EXPECT_EQ(game.dictToUpload.count("/status/tickets"), c.writtenBack ? 1u : 0u) << c.what;
        // The default of -99 would show if the count had not been written into the tree.
        EXPECT_EQ(game.GetInt("tickets", &game.status(), -99), c.tickets) << c.what;
        engine::Destroy(&game.Owner());
    }
}

TEST_F(GameStoreTest, SaveTimeReadsAsANumberOrZero) {
    Game& game = CreateGame();
    EXPECT_EQ(game.TimestampLong(), 0);
    game.SetString("timestamp", "1700000000", &game.progress());
    EXPECT_EQ(game.TimestampLong(), 1700000000);
    game.SetString("timestamp", "soon", &game.progress());
    EXPECT_EQ(game.TimestampLong(), 0);
}

TEST_F(GameStoreTest, SwitchesLiveInThePreferencesAndAnnounceEveryWrite) {
    Game& game = CreateGame();
    auto& prefs = engine::prefs::Shared();
    std::vector<bool> music;
    Game::OnMusicChange.Subscribe([&](bool on) { music.push_back(on); });
    EXPECT_TRUE(game.Music()) << "a missing key reads as on";
    game.SetMusic(false);
    // The value stays the same, yet this write is announced too, so a subscriber cannot take the
    // event as proof of a change.
    game.SetMusic(false);
    // Off is stored as -1 and on as 0, as the notifications check below shows. The default 99
    // would reveal a key that was not written.
    EXPECT_EQ(prefs.GetInt("TAVO2_Sound_Music", 99), -1);
    EXPECT_EQ(music, (std::vector<bool>{false, false}));
    EXPECT_FALSE(game.Music());
    prefs.SetInt("TAVO2_Sound_FX", 5);
    EXPECT_FALSE(game.Fx()) << "any other integer reads as off";
    game.SetNotifications(true);
    EXPECT_EQ(prefs.GetInt("TAVO2_Notifications", 99), 0);

    App::hapticEnabledCache = false;
    EXPECT_TRUE(game.Haptic());
    EXPECT_TRUE(App::hapticEnabledCache) << "reading copies the switch to the hub";
    game.SetHaptic(false);
    EXPECT_FALSE(App::hapticEnabledCache);
    EXPECT_EQ(prefs.GetInt("TAVO2_Sound_Haptic", 99), -1);

    game.SetRateUsPopupSeen(true);
    // This flag uses 1 for true, unlike the switches, where 0 means on.
    EXPECT_EQ(prefs.GetInt("TAVO2_Rate_Us_Popup_Seen", 0), 1);
    EXPECT_TRUE(game.RateUsPopupSeen());

    // The subscriber above refers to the local vector, so it must be gone before the test ends;
    // the write after cleaning adds no entry.
    Game::CleanInstance();
    game.SetMusic(true);
    EXPECT_EQ(music.size(), 2u) << "CleanInstance clears the events";
}

}  // namespace
