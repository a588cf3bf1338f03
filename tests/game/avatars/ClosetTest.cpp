/*
 * Checks the wardrobe's data side: prices, rewards that unlock items, the list of items unlocked
 * since launch, seen flags and the badge for new items. Book data is written as JSON, and reading
 * it through GetBookInfo builds Closet::cache_closet, from which the new marks and event checks
 * answer. Unlocks go to the save and, when the book's lock list was built before, also to
 * currentUnlocked, with events for listeners. Order therefore matters: the games played and seen
 * flags are set before the book is read, and LockedList is called before an unlock that should be
 * remembered.
 */
#include <map>
#include <set>
#include <string>

#include "game/avatars/Closet.h"
#include "game/avatars/ClosetConfig.h"
#include "game/core/files/LocalFiles.h"
#include "game/core/files/PreferenceFlags.h"
#include "game/core/save/GameItem.h"
#include "game/core/time/NetworkTime.h"
#include "support/CatalogueFixture.h"

namespace {

// The seasons are the keys of the books in which the reward may unlock something; nullopt means it
// names no book at all.
GameItem Reward(const char* kind, std::optional<std::vector<std::string>> seasons) {
    GameItem item;
    item.key = kind;
    item.seasons = std::move(seasons);
    return item;
}

class ClosetTest : public gametest::CatalogueTest {
protected:
    ClosetTest() { LoadTwoBooks(); }
    // Reads the saved state of one item. The key is the item id with "@" in place of the dot, so
    // shoes.3 is stored as "shoes@3"; 2 marks it unlocked and 0 is what an untouched item gives.
    int Unlocked(const std::string& book, const std::string& saveKey) {
        return Save().GetInt(saveKey, &Save().bookClosetUnlocksBySeason(book));
    }
    // One game counts as a fresh player and two or more as a later one, which decides how seen
    // flags are set when the book is read.
    void SetGamesPlayed(int count) { Save().SetInt("gamesplayed", count, &Save().status()); }
};

using Keys = std::vector<std::string>;
using Sections = std::vector<ClosetSection>;

// What the closet's events said.
struct Heard {
    // The handlers capture this, so a Heard must stay where it was created; a copy would leave
    // them writing into the first one.
    Heard()
        : unlockToken(Closet::OnUnlock.Subscribe([this](const std::string& id) { unlocked.push_back(id); })),
          changeToken(Closet::OnCurrentUnlockChange.Subscribe([this] { ++changes; })),
          seenToken(
              Closet::OnNewItemSeen.Subscribe([this](const std::string& key) { seen.push_back(key); })) {}
    // The events are static and outlive this object, so the handlers have to go before the lists
    // they write to.
    ~Heard() {
        Closet::OnUnlock.Unsubscribe(unlockToken);
        Closet::OnCurrentUnlockChange.Unsubscribe(changeToken);
        Closet::OnNewItemSeen.Unsubscribe(seenToken);
    }
    // Declared before the tokens, since members are initialised in this order and the lists must
    // exist once the handlers are subscribed.
    Keys unlocked;
    int changes = 0;
    Keys seen;

private:
    engine::SubscriptionToken unlockToken, changeToken, seenToken;
};

Closet::LockBySection Lock(const char* itemId, ClosetSection section) {
    return {itemId, section};
}

TEST_F(ClosetTest, PricesComeFromTheRemoteOverrideTheTableOrTheDataFile) {
    WriteBookData("marivane_1", R"({"closetPrices": {"shoes.2": 5, "swimwear.3": 25, "daywear.2": 10}})");
    ClosetConfig::LoadJson(R"({"marivane_1": {"closetPrices": {"shoes.2": 0, "swimwear.3": -5}}})");
    // Its 12 differs from the file's 10, so each result shows which source answered.
    const std::map<std::string, int> table{{"daywear.2", 12}};
    const std::map<std::string, int> empty;
    const struct {
        const char* item;
        const char* book;
        const std::map<std::string, int>* prices;
        int gems;
    } cases[] = {
        {"shoes.2", "marivane_1", nullptr, 0},      // a remote 0 makes it free
        {"swimwear.3", "marivane_1", nullptr, 25},  // a negative remote price is ignored
        {"daywear.2", "marivane_1", nullptr, 10},
        {"daywear.2", "marivane_1", &table, 12},
        {"daywear.2", "", &table, 12},
        {"daywear.2", "", nullptr, 0},
        {"daywear.2", "marivane_1", &empty, 0},
        {"daywear.9", "marivane_1", nullptr, 0},
        {"daywear.2", "marivane_2", nullptr, 0},  // no data file
        {"shoes.2", "marivane_2", nullptr, 0},    // the remote price of the current book
        {"", "marivane_1", &table, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Closet::GetPrice(c.item, c.book, c.prices), c.gems) << c.item << " in " << c.book;
    }
}

TEST_F(ClosetTest, RemotePricesFollowTheCurrentBookAndSurviveOnlyValidText) {
    // The text "7" is not accepted as a number, and 2.9 is cut to 2. The answer -1 means "no
    // remote price", which leaves 0 free to mean that the item costs nothing.
    ClosetConfig::LoadJson(R"({"marivane_1": {"closetPrices": {"a.1": 7, "a.2": "7", "a.3": 2.9}}})");
    EXPECT_EQ(ClosetConfig::GetPrice("a.1"), 7);
    EXPECT_EQ(ClosetConfig::GetPrice("a.2"), -1);
    EXPECT_EQ(ClosetConfig::GetPrice("a.3"), 2);
    App::SetBook("marivane_2");
    EXPECT_EQ(ClosetConfig::GetPrice("a.1"), -1);
    App::SetBook("marivane_1");
    ClosetConfig::LoadJson("");  // changes nothing
    EXPECT_EQ(ClosetConfig::GetPrice("a.1"), 7);
    // Unlike empty text, broken text drops the prices loaded before.
    ClosetConfig::LoadJson("{broken");
    EXPECT_EQ(ClosetConfig::GetPrice("a.1"), -1);
    // Valid JSON of the wrong shape must give no price and must not throw, whichever level is
    // wrong: the root, the book, the price table or a single price.
    for (const char* remote : {"null", "{}", R"({"marivane_1": {"closetPrices": {"a.1": null, "a.2": {}}}})",
                               R"({"marivane_1": {"prices": {"a.1": 7}}})", R"({"marivane_1": []})"}) {
        ClosetConfig::LoadJson(remote);
        EXPECT_EQ(ClosetConfig::GetPrice("a.1"), -1) << remote;
        EXPECT_EQ(ClosetConfig::GetPrice("a.2"), -1) << remote;
    }
}

// A candidate needs the reward's section, both as its lock value and as the part before the dot,
// and must not be owned yet. Of the four locks only "Shoes.3" fits a shoes reward: shoesx.1 has
// another prefix and shoes.5 is owned.
TEST_F(ClosetTest, AWardrobeRewardUnlocksOneLockedItemOfItsSection) {
    WriteBookData("marivane_1", R"({"closetQuestLock": {
        "Shoes.3": "shoes", "shoesx.1": "shoes", "swimwear.4": "swimwear", "shoes.5": "shoes"}})");
    Save().ClosetItem_Unlock(ClosetSection::shoes, "shoes.5", "marivane_1");  // already owned

    EXPECT_TRUE(Closet::UnlockClosetItem(Reward("shoes", std::vector<std::string>{"marivane_1"})));
    EXPECT_EQ(Unlocked("marivane_1", "shoes@3"), 2);  // the only candidate left
    // The same reward again finds nothing left and answers false.
    EXPECT_FALSE(Closet::UnlockClosetItem(Reward("shoes", std::vector<std::string>{"marivane_1"})));
    // The reward kind "bikini" stands for the swimwear section.
    EXPECT_TRUE(Closet::UnlockClosetItem(Reward("bikini", std::vector<std::string>{"marivane_1"})));
    EXPECT_EQ(Unlocked("marivane_1", "swimwear@4"), 2);
    EXPECT_EQ(Unlocked("marivane_1", "shoesx@1"), 0);
    EXPECT_TRUE(Closet::UnlockClosetItem(Reward("gems", std::nullopt)));  // no seasons: nothing to do
}

// Books are tried in the order of the seasons. The first has only a daywear lock, so the reward
// ends there with false and the necklace of the second book is not reached.
TEST_F(ClosetTest, TheFirstBookWithoutACandidateStopsTheReward) {
    WriteBookData("marivane_1", R"({"closetQuestLock": {"daywear.2": "daywear"}})");
    WriteBookData("marivane_2", R"({"closetQuestLock": {"necklace.1": "necklace"}})");
    EXPECT_FALSE(
        Closet::UnlockClosetItem(Reward("necklace", std::vector<std::string>{"marivane_1", "marivane_2"})));
    EXPECT_EQ(Unlocked("marivane_2", "necklace@1"), 0);
    // The same necklace unlocks when its book is named alone, so the refusal above came from the
    // first book.
    EXPECT_TRUE(Closet::UnlockClosetItem(Reward("necklace", std::vector<std::string>{"marivane_2"})));
    EXPECT_EQ(Unlocked("marivane_2", "necklace@1"), 2);
}

// The item is drawn at random, so the test repeats until each of the three came up. With an even
// draw, the chance that a given one stays away for 200 rounds is (2/3)^200, small enough to
// ignore.
TEST_F(ClosetTest, EveryCandidateCanComeFirst) {
    WriteBookData("marivane_1",
                  R"({"closetQuestLock": {"sleep.1": "sleep", "sleep.2": "sleep", "sleep.3": "sleep"}})");
    std::set<std::string> firsts;
    for (int round = 0; round < 200 && firsts.size() < 3; ++round) {
        // Clears the book's unlocks so that all three are candidates again; otherwise the fourth
        // reward would find none.
        Save().bookClosetUnlocksBySeason("marivane_1") = Game::Json::object();
        ASSERT_TRUE(Closet::UnlockClosetItem(Reward("sleep", std::vector<std::string>{"marivane_1"})));
        for (const char* key : {"sleep@1", "sleep@2", "sleep@3"}) {
            if (Unlocked("marivane_1", key) == 2) firsts.insert(key);
        }
    }
    EXPECT_EQ(firsts.size(), 3u);  // the last one in the file included
}

TEST_F(ClosetTest, TheLockedListSkipsUnknownSectionsAndIsReadOncePerBook) {
    WriteBookData("marivane_1",
                  R"({"closetQuestLock": {"shoes.3": "SHOES", "hat.1": "hat", "swimwear.4": "swimwear"}})");
    EXPECT_EQ(Closet::LockedList(), (std::vector<std::string>{"shoes.3", "swimwear.4"}));
    EXPECT_EQ(Closet::GetLockedList("marivane_1"),
              (std::vector<std::string>{"shoes.3", "hat.1", "swimwear.4"}));
    WriteBookData("marivane_1", R"({"closetQuestLock": {}})");
    // Even after the catalogue forgets the book, LockedList keeps its first answer of two items,
    // so a changed file has no effect on it.
    Library().ResetBooksCache();
    EXPECT_EQ(Closet::LockedList().size(), 2u);
    EXPECT_TRUE(Closet::GetLockedList("marivane_2").empty());
}

TEST_F(ClosetTest, TheCacheMapsEventItemsOnlyWhenTheBookListsNewItems) {
    WriteBookData("marivane_1", R"({"closetNewItems": ["a.1"], "closetEvents": {
        "spring": {"label": "Spring", "items": ["a.1", "a.2"]}, "summer": {"label": "Summer", "items": ["a.2"]}}})");
    WriteBookData("marivane_2", R"({"closetEvents": {"winter": {"items": ["b.1"]}}})");
    // Called for its side effect: reading the book builds the wardrobe cache. The second read
    // below replaces it with the other book's.
    Library().GetBookInfo("marivane_1");
    ASSERT_TRUE(Closet::cache_closet);
    EXPECT_EQ(Closet::cache_closet->events.at("a.1").label, "Spring");
    EXPECT_EQ(Closet::cache_closet->events.at("a.2").label, "Summer");  // the later event wins
    Library().GetBookInfo("marivane_2");
    EXPECT_EQ(Closet::cache_closet->bookKey, "marivane_2");
    // marivane_2 has an event but no closetNewItems, so its events are not mapped and b.1 belongs
    // to none.
    EXPECT_TRUE(Closet::cache_closet->events.empty());
    EXPECT_FALSE(Closet::cache_closet->newItems);
    EXPECT_FALSE(Closet::IsClosetEventItem("b.1"));
    EXPECT_FALSE(Closet::IsItemInElapsedEvent("b.1"));
}

// With one game played, reading the book marks its new items as seen in the preferences, so that a
// first wardrobe visit is not full of marks.
TEST_F(ClosetTest, AFreshPlayerHasSeenEveryNewItemAlready) {
    WriteBookData("marivane_1", R"({"closetNewItems": ["a.1", "a.2"]})");
    SetGamesPlayed(1);
    Library().GetBookInfo("marivane_1");
    EXPECT_TRUE(Closet::IsClosetSeen("marivane_1", "a.1"));
    EXPECT_TRUE(PreferenceFlags::IsSet("ClosetSeen-marivane_1-a.2"));
    // Playing more games later does not take the flags back.
    SetGamesPlayed(5);
    EXPECT_EQ(Closet::HasNewItems(), 0);
}

TEST_F(ClosetTest, LaterPlayersTakeTheSeenFlagsFromThePreferences) {
    WriteBookData("marivane_1", R"({"closetNewItems": ["a.1", "a.2"]})");
    SetGamesPlayed(2);
    // Written before the book is read, because the cache copies the flags at that moment: a.2
    // enters as seen, a.1 as unseen.
    Closet::SetClosetSeen("marivane_1", "a.2");
    Library().GetBookInfo("marivane_1");
    EXPECT_EQ(Closet::cache_closet->newItems, (std::map<std::string, bool>{{"a.1", false}, {"a.2", true}}));
    EXPECT_FALSE(Closet::IsClosetSeen("marivane_1", "a.1"));

    // The same book again keeps its cache, even from a changed file.
    WriteBookData("marivane_1", R"({"closetNewItems": ["a.3"]})");
    Library().GetBookInfo("marivane_1", false);
    // Two entries are the old a.1 and a.2; the changed file would give one.
    EXPECT_EQ(Closet::cache_closet->newItems->size(), 2u);
}

TEST_F(ClosetTest, TheBadgeCountsUnseenNewItemsOutsideElapsedEvents) {
    // The event ended at second 2, so a.3 is out of the count and only a.1 and a.2 can raise the
    // badge.
    WriteBookData("marivane_1", R"({"closetNewItems": ["a.1", "a.2", "a.3"],
        "closetEvents": {"past": {"startTS": 1, "endTS": 2, "items": ["a.3"]}}})");
    SetGamesPlayed(2);
    EXPECT_EQ(Closet::HasNewItems(), 0);  // no cache yet
    Library().GetBookInfo("marivane_1");
    EXPECT_EQ(Closet::HasNewItems(), 2);
    Closet::SetClosetSeen("marivane_1", "a.1");
    EXPECT_EQ(Closet::HasNewItems(), 1);
}

TEST_F(ClosetTest, AnUnlockIsSavedAndJoinsTheUnlockedSinceLaunchListOfItsBook) {
    WriteBookData("marivane_1", R"({"closetQuestLock": {"Shoes.3": "shoes", "swimwear.4": "swimwear"}})");
    // Builds the lock list, without which the unlock would not be remembered below. The capital in
    // "Shoes.3" is already lowered here.
    EXPECT_EQ(Closet::LockedList(), (Keys{"shoes.3", "swimwear.4"}));  // built for the current book
    EXPECT_TRUE(Save().ClosetItem_Locked(ClosetSection::shoes, "3"));
    // No save file exists yet, so finding one later proves that the unlock itself wrote it.
    EXPECT_EQ(LocalFiles::Read(Game::SAVEGAME_ENCRYPTED_FILE).status, engine::files::ReadStatus::Missing);
    Heard heard;

    ASSERT_TRUE(Closet::UnlockClosetItem(Reward("shoes", Keys{"marivane_1"})));
    // A clean flag means that the unlock was written out and does not wait for a later save.
    EXPECT_FALSE(Save().dirty);
    EXPECT_EQ(LocalFiles::Read(Game::SAVEGAME_ENCRYPTED_FILE).status, engine::files::ReadStatus::Read);
    EXPECT_EQ(heard.unlocked, Keys{"shoes.3"});
    EXPECT_EQ(heard.changes, 1);
    // A capitalised lock key is one item throughout: unlocked, owned, new, and not offered again.
    EXPECT_FALSE(Save().ClosetItem_Locked(ClosetSection::shoes, "3"));
    EXPECT_TRUE(Save().ClosetItem_Owned(ClosetSection::shoes, "3", ""));
    EXPECT_TRUE(Closet::UnlockedExistId(ClosetSection::shoes, "3"));
    EXPECT_TRUE(Closet::UnlockedExistId(ClosetSection::shoes, "Shoes.3"));
    EXPECT_TRUE(Closet::IsItemNew(ClosetSection::shoes, "3"));
    // The only shoes lock is now owned, so a second reward must answer false.
    EXPECT_FALSE(Closet::UnlockClosetItem(Reward("shoes", Keys{"marivane_1"})));
    EXPECT_EQ(Closet::UnlockedCount(), 1);
}

// Two locks are needed because the test gives two rewards, one before and one after the book's
// lock list is built.
TEST_F(ClosetTest, OnlyABookWhoseLockListWasBuiltRemembersItsUnlocks) {
    WriteBookData("marivane_2",
                  R"({"closetQuestLock": {"necklace.1": "necklace", "necklace.2": "necklace"}})");
    Heard heard;
    ASSERT_TRUE(Closet::UnlockClosetItem(Reward("necklace", Keys{"marivane_2"})));
    // The draw is random, so the sum is checked: exactly one of the two stands at 2 and the other
    // at 0.
    EXPECT_EQ(Unlocked("marivane_2", "necklace@1") + Unlocked("marivane_2", "necklace@2"), 2);
    EXPECT_FALSE(Save().dirty);  // recorded and saved
    EXPECT_TRUE(Closet::currentUnlocked.empty());
    EXPECT_EQ(heard.changes, 0);

    // Built while marivane_2 was current: the list grows, but only the current book's widgets hear.
    App::SetBook("marivane_2");
    Closet::LockedList();
    App::SetBook("marivane_1");
    ASSERT_TRUE(Closet::UnlockClosetItem(Reward("necklace", Keys{"marivane_2"})));
    // Only the second unlock is in the list; the first, made before the lock list existed, is in
    // the save alone.
    EXPECT_EQ(Closet::currentUnlocked.at("marivane_2").size(), 1u);
    // The change event is raised for another book's list as well, while OnUnlock with the item id
    // stays silent.
    EXPECT_EQ(heard.changes, 1);
    EXPECT_TRUE(heard.unlocked.empty());
    EXPECT_EQ(Closet::UnlockedCount(), 0);  // of the current book
    App::SetBook("marivane_2");
    EXPECT_EQ(Closet::UnlockedCount(), 1);
    EXPECT_TRUE(Closet::UnlockedExistSection(ClosetSection::necklace));
}

TEST_F(ClosetTest, TheUnlockedSinceLaunchListOfTheCurrentBook) {
    Heard heard;
    EXPECT_TRUE(Closet::UnlockedSections().empty());
    EXPECT_EQ(Closet::UnlockedCount(), 0);
    // shoes.3 is added twice on purpose: the list keeps duplicates, which the count and the
    // removal below rely on.
    for (const auto& lock :
         {Lock("shoes.3", ClosetSection::shoes), Lock("swimwear.4", ClosetSection::swimwear),
          Lock("shoes.5", ClosetSection::shoes), Lock("shoes.3", ClosetSection::shoes)})
        Closet::UnlockedAdd("marivane_1", lock);
    Closet::UnlockedAdd("marivane_2", Lock("daywear.2", ClosetSection::daywear));
    // Five adds give five events, the one for the other book included.
    EXPECT_EQ(heard.changes, 5);
    EXPECT_EQ(Closet::UnlockedCount(), 4);
    // Each section appears once, although three of the entries are shoes.
    EXPECT_EQ(Closet::UnlockedSections(), (Sections{ClosetSection::shoes, ClosetSection::swimwear}));
    EXPECT_FALSE(Closet::UnlockedExistSection(ClosetSection::daywear));  // another book's
    EXPECT_FALSE(Closet::UnlockedExistId(ClosetSection::daywear, "2"));

    Closet::UnlockedRemove(ClosetSection::shoes, "3");  // the last of the two
    EXPECT_EQ(heard.changes, 6);
    Keys left;
    for (const auto& lock : Closet::currentUnlocked.at("marivane_1")) left.push_back(lock.itemId);
    // The first shoes.3 still leads the list, so one removal takes a single entry, the last that
    // matches.
    EXPECT_EQ(left, (Keys{"shoes.3", "swimwear.4", "shoes.5"}));
    // Removal takes a full id as well as the bare number used above.
    Closet::UnlockedRemove(ClosetSection::swimwear, "swimwear.4");
    Closet::UnlockedRemove(ClosetSection::daywear, "2");  // not in this book: nothing, no event
    EXPECT_EQ(heard.changes, 7);
    EXPECT_EQ(Closet::UnlockedSections(), Sections{ClosetSection::shoes});
    EXPECT_FALSE(Closet::UnlockedExistId(ClosetSection::swimwear, "4"));
    // The remaining one of the two equal entries still counts.
    EXPECT_TRUE(Closet::UnlockedExistId(ClosetSection::shoes, "3"));
}

// For sunreach_4 the preference has no book in its name. The whole key is compared without regard
// to case, so sunreach_40 is treated like any other book.
TEST_F(ClosetTest, SeenFlagsNameTheBookExceptInSunreach4) {
    const struct {
        const char* book;
        const char* preference;
    } cases[] = {
        {"marivane_1", "ClosetSeen-marivane_1-shoes.5"},
        {"sunreach_4", "ClosetSeen-shoes.5"},
        {"SunReach_4", "ClosetSeen-shoes.5"},
        {"sunreach_40", "ClosetSeen-sunreach_40-shoes.5"},
    };
    for (const auto& c : cases) {
        // Clears the flags between cases; two of them share one preference name, and the later
        // would otherwise pass on the flag of the earlier.
        engine::prefs::ResetShared();
        Closet::SetClosetSeen(c.book, "shoes.5");
        EXPECT_TRUE(PreferenceFlags::IsSet(c.preference)) << c.book;
        EXPECT_TRUE(Closet::IsClosetSeen(c.book, "shoes.5")) << c.book;
    }

    Heard heard;
    App::SetBook("sunreach_4");
    // The answer is false, yet the flag is set and listeners hear the full id built from section
    // and number.
    EXPECT_FALSE(Closet::MarkItemAsSeen(ClosetSection::shoes, "6"));
    EXPECT_TRUE(PreferenceFlags::IsSet("ClosetSeen-shoes.6"));
    EXPECT_EQ(heard.seen, Keys{"shoes.6"});
}

TEST_F(ClosetTest, NewMarksFollowTheSeenFlagsEventsAndUnlocks) {
    // The device clock gives milliseconds and the events use seconds, so the test's "now" is
    // second 1500.
    NetworkTime::SetDeviceClock([] { return std::int64_t{1500} * 1000; });
    WriteBookData("marivane_1", R"({"closetNewItems": ["shoes.1", "shoes.2", "shoes.3", "daywear.1"],
        "closetEvents": {"past": {"startTS": 1000, "endTS": 1200, "items": ["shoes.2"]},
                         "now": {"startTS": 1000, "endTS": 2000, "items": ["shoes.3"]},
                         "later": {"startTS": 1600, "endTS": 2000, "items": ["daywear.1"]}}})");
    SetGamesPlayed(2);
    Library().GetBookInfo("marivane_1");

    EXPECT_TRUE(Closet::IsItemNew(ClosetSection::shoes, "1"));
    EXPECT_TRUE(Closet::IsItemNew(ClosetSection::shoes, "shoes.2"));  // the mark ignores events
    EXPECT_FALSE(Closet::IsItemNew(ClosetSection::shoes, "4"));
    // "Elapsed" covers both sides of the window: at 1500, the event of 1000 to 1200 is over and
    // that of 1600 to 2000 has not begun, while 1000 to 2000 is running.
    EXPECT_TRUE(Closet::IsItemInElapsedEvent("shoes.2"));
    EXPECT_FALSE(Closet::IsItemInElapsedEvent("shoes.3"));
    EXPECT_TRUE(Closet::IsItemInElapsedEvent("daywear.1"));  // not started yet
    EXPECT_FALSE(Closet::IsItemInElapsedEvent("shoes.1"));
    EXPECT_EQ(Closet::IsClosetEventItem(ClosetSection::shoes, "3")->endTS, 2000);
    EXPECT_EQ(Closet::HasNewItems(), 2);  // shoes.1 and shoes.3

    // The section dots need the wardrobe's item sections.
    EXPECT_FALSE(Closet::FindNewItemInSection(ClosetSection::shoes));
    // Maps item ids to sections; with nothing set, the dot above stayed off although shoes.1 was
    // new.
    Closet::SetItemSectionCache({{"shoes.1", ClosetSection::shoes},
                                 {"shoes.2", ClosetSection::shoes},
                                 {"shoes.3", ClosetSection::shoes},
                                 {"daywear.1", ClosetSection::daywear}});
    // The dot leaves out items whose event is not running, unlike IsItemNew, so daywear.1 gives
    // none.
    EXPECT_TRUE(Closet::FindNewItemInSection(ClosetSection::shoes));
    EXPECT_FALSE(Closet::FindNewItemInSection(ClosetSection::daywear));  // its event has not begun
    Closet::MarkItemAsSeen(ClosetSection::shoes, "1");
    EXPECT_FALSE(Closet::IsItemNew(ClosetSection::shoes, "1"));
    // shoes.3 is still unseen and keeps the dot lit.
    EXPECT_TRUE(Closet::FindNewItemInSection(ClosetSection::shoes));
    Closet::MarkItemAsSeen(ClosetSection::shoes, "3");
    // shoes.2 remains unseen, but its event is over, so nothing lights the section any more.
    EXPECT_FALSE(Closet::FindNewItemInSection(ClosetSection::shoes));
    EXPECT_EQ(Closet::HasNewItems(), 0);

    // An item unlocked since launch is new and lights its section, seen or not.
    Closet::UnlockedAdd("marivane_1", Lock("daywear.1", ClosetSection::daywear));
    // An unlock counts here even though the item's event has not begun.
    EXPECT_TRUE(Closet::FindNewItemInSection(ClosetSection::daywear));
    Closet::UnlockedAdd("marivane_1", Lock("shoes.1", ClosetSection::shoes));
    EXPECT_TRUE(Closet::IsItemNew(ClosetSection::shoes, "1"));
    // Two unlocks were added, yet they raise the badge by one together.
    EXPECT_EQ(Closet::HasNewItems(), 1);
}

TEST_F(ClosetTest, UnlocksSinceLaunchCountOnceOnTheBadge) {
    WriteBookData("marivane_1", R"({"closetNewItems": ["a.1"]})");
    SetGamesPlayed(2);
    // The only new item is seen, so whatever the badge shows below comes from the unlocks.
    Closet::SetClosetSeen("marivane_1", "a.1");
    for (const char* item : {"shoes.1", "shoes.2", "sleep.1"})
        Closet::UnlockedAdd("marivane_1", Lock(item, ClosetSection::shoes));
    EXPECT_EQ(Closet::HasNewItems(), 0);  // no cache yet
    Library().GetBookInfo("marivane_1");
    // Three unlocks in the list add one to the badge and not three.
    EXPECT_EQ(Closet::HasNewItems(), 1);

    // A book without new items has no badge at all.
    WriteBookData("marivane_1", "{}");
    // Makes the next GetBookInfo read the changed file, which also rebuilds the wardrobe cache.
    Library().ResetBooksCache();
    Library().GetBookInfo("marivane_1");
    ASSERT_TRUE(Closet::cache_closet);
    // The three unlocks are still listed, but without closetNewItems they do not count.
    EXPECT_EQ(Closet::HasNewItems(), 0);
}

// HasNewItems drops a cache that belongs to another book and asks the catalogue for the current
// one. The wardrobe cache is built only when the file is really read, so an answer from the
// catalogue's memory leaves the badge at 0.
TEST_F(ClosetTest, TheBadgeOfAnotherBooksCacheRebuildsOnlyFromAFreshRead) {
    WriteBookData("marivane_1", R"({"closetNewItems": ["a.1", "a.2"]})");
    WriteBookData("marivane_2", R"({"closetNewItems": ["b.1"]})");
    SetGamesPlayed(2);
    Library().GetBookInfo("marivane_1");
    Library().GetBookInfo("marivane_2");  // marivane_1 stays in the catalogue's cache
    EXPECT_EQ(Closet::HasNewItems(), 0);
    EXPECT_FALSE(Closet::cache_closet);  // dropped

    // Only marivane_2 is read after this, so the badge's own request has to read marivane_1 from
    // its file and finds a.1 and a.2.
    Library().ResetBooksCache();
    Library().GetBookInfo("marivane_2");
    EXPECT_EQ(Closet::HasNewItems(), 2);  // marivane_1 read afresh
    EXPECT_EQ(Closet::cache_closet->bookKey, "marivane_1");
}

TEST_F(ClosetTest, CleanInstanceForgetsListsListenersAndTheCache) {
    WriteBookData("marivane_1", R"({"closetQuestLock": {"shoes.3": "shoes"}, "closetNewItems": ["a.1"]})");
    Library().GetBookInfo("marivane_1");
    Closet::LockedList();
    Closet::UnlockedAdd("marivane_1", Lock("shoes.3", ClosetSection::shoes));
    // Gives each event a listener, without which the checks for empty events would prove nothing.
    Heard heard;
    Closet::CleanInstance();
    EXPECT_TRUE(Closet::locked.empty());
    EXPECT_TRUE(Closet::currentUnlocked.empty());
    EXPECT_FALSE(Closet::cache_closet);
    EXPECT_TRUE(Closet::OnUnlock.Empty() && Closet::OnCurrentUnlockChange.Empty() &&
                Closet::OnNewItemSeen.Empty());
}

// The sample book's wardrobe data as the game ships it.
class SampleBookClosetTest : public gametest::CatalogueTest {
protected:
    // Three games played, so reading the book does not mark its new items as seen. It is set here,
    // before a test reads the book.
    SampleBookClosetTest() : CatalogueTest(Resources::BuiltIn) {
        EXPECT_TRUE(Library().Init());
        Save().SetInt("gamesplayed", 3, &Save().status());
    }
    // The seconds are captured by value, since the clock is kept and asked after this function has
    // returned.
    void At(std::int64_t seconds) {
        NetworkTime::SetDeviceClock([seconds] { return seconds * 1000; });
    }
};

// One new item, eveningwear.3, belongs to no event and keeps the badge at 1; partywear.3 adds the
// second only between the event's start and end.
TEST_F(SampleBookClosetTest, TheSummerPartyOutfitIsNewOnlyWhileItsEventRuns) {
    ASSERT_TRUE(Library().GetBookInfo("marivane_1"));
    const struct {
        std::int64_t now;
        int badge;
        bool partyDot;
    } cases[] = {
        {1'782'000'000, 1, false},  // June 2026: the party has not begun
        {1'785'000'000, 2, true},   // July 2026
        {1'790'000'000, 1, false},  // after August 2026
    };
    Closet::SetItemSectionCache(
        {{"partywear.3", ClosetSection::partywear}, {"eveningwear.3", ClosetSection::eveningwear}});
    // The book is read once and only the clock moves, so the event window must be checked at each
    // call and not when the cache is built.
    for (const auto& c : cases) {
        At(c.now);
        EXPECT_EQ(Closet::HasNewItems(), c.badge) << c.now;
        EXPECT_EQ(Closet::FindNewItemInSection(ClosetSection::partywear), c.partyDot) << c.now;
        EXPECT_TRUE(Closet::FindNewItemInSection(ClosetSection::eveningwear)) << c.now;
    }
    // The label comes back with its placeholder unfilled; putting in the remaining time is left to
    // whoever shows it.
    EXPECT_EQ(Closet::IsClosetEventItem("partywear.3")->label, "Summer party! Ends in {timeOut}");
    EXPECT_FALSE(Closet::IsClosetEventItem("eveningwear.3"));
}

// Follows one reward through the shipped data: shoes.3 is the only locked shoe, so the random draw
// has a single outcome and the test can name it.
TEST_F(SampleBookClosetTest, ARewardUnlocksTheBooksLockedShoes) {
    EXPECT_EQ(Closet::LockedList(), (Keys{"shoes.3", "swimwear.4", "earrings.2"}));
    EXPECT_EQ(Closet::GetPrice("partywear.3", "marivane_1"), 20);
    EXPECT_EQ(Closet::GetPrice("shoes.3", "marivane_1"), 0);
    Heard heard;
    ASSERT_TRUE(Closet::UnlockClosetItem(Reward("shoes", Keys{"marivane_1"})));
    EXPECT_EQ(heard.unlocked, Keys{"shoes.3"});
    EXPECT_FALSE(Save().ClosetItem_Locked(ClosetSection::shoes, "3"));
    // The lock of another section stays; a reward opens one item and no more.
    EXPECT_TRUE(Save().ClosetItem_Locked(ClosetSection::swimwear, "4"));
    EXPECT_EQ(Closet::UnlockedSections(), Sections{ClosetSection::shoes});
}

}  // namespace
