// The store pack record in its JSON form, and the purchases awaiting credit: which pack
// each lookup takes out, what the enciphered file keeps across runs, and what an
// unreadable file turns into.
#include <gtest/gtest.h>

#include <filesystem>

#include "GameTest.h"
#include "engine/core/GameObject.h"
#include "game/core/files/Encrypter.h"
#include "game/core/files/LocalFiles.h"
#include "game/core/hub/App.h"
#include "game/core/settings/Settings.h"
#include "game/rewards/store/ShopConfig.h"
#include "game/rewards/store/SpecialOffer.h"

namespace {

using Json = nlohmann::ordered_json;
using Item = ShopConfig::ShopConfigItem;
using ItemRef = ShopConfig::ItemRef;

// Makes a new record at each call. Two packs with equal members are still two objects, and the
// tests below compare the pointers to tell which one was returned.
ItemRef Pack(std::string uid, std::string newpriceid = {}, int gems = 10) {
    auto item = std::make_shared<Item>();
    item->uid = std::move(uid);
    item->newpriceid = std::move(newpriceid);
    item->content = {GameItem(GameItemType::gems, gems)};
    return item;
}

}  // namespace

class ShopConfigTest : public GameTest {
protected:
    // A store of its own, as a later run would have: it loads the file on first use.
    ShopConfig& NewStore() { return *engine::GameObject::Create("CoreInstance")->AddComponent<ShopConfig>(); }

    std::filesystem::path PendingFile() {
        return App::GetPersistentPath(ShopConfig::PENDING_FILE, LocalFiles::DataFolder);
    }
    // Reads the file past the store, to see what was really written. No file, or one that cannot
    // be deciphered, gives nullopt, and the callers' value() then throws and fails the test.
    std::optional<Json> PendingFileJson() {
        const auto text = App::LoadText(ShopConfig::PENDING_FILE, LocalFiles::DataFolder);
        const auto plain =
            text ? Encrypter::DecryptRijndael(*text, Settings::Current().savePassPhrase) : std::nullopt;
        if (!plain) return std::nullopt;
        return Json::parse(*plain);
    }
    // The awaiting list as a later run reads it, by uid, emptying it.
    std::vector<std::string> DrainPendingUids(std::initializer_list<std::string> ids) {
        // One store answers all the lookups: the file is read at the first, and each hit leaves
        // the list and is written back. An id without a match adds nothing, so the result can be
        // shorter than the list of ids.
        ShopConfig& store = NewStore();
        std::vector<std::string> uids;
        for (const std::string& id : ids) {
            if (ItemRef item = store.FindInPending(id)) uids.push_back(item->uid);
        }
        return uids;
    }
};

TEST_F(ShopConfigTest, PackRecordReadsItsJsonFormAndWritesEveryMember) {
    const Json full =
        Json::parse(R"({"uid": "gems_small", "title": "Handful", "prefab": "GemsTile", "order": 3,
        "hidden": true, "baseStore": true, "label": "best", "content": [{"key": "gems", "quantity": 40}],
        "newpriceid": "gems_small_sale", "start": 1700000000, "end": 1700086400, "duration": 3600,
        "offer": true, "name": "autumn", "discount": "-50%", "condition": "level > 3"})");
    const Item item = full.get<Item>();
    EXPECT_EQ(item.order, 3);
    EXPECT_EQ(item.end, 1700086400);
    ASSERT_EQ(item.content.size(), 1u);
    EXPECT_EQ(item.content[0].type(), GameItemType::gems);
    // An ordered JSON object is compared member by member in sequence, so this fails on a changed
    // order as well as on a missing or altered value.
    EXPECT_EQ(Json(item), full) << "every member written, in the catalogue's order";

    // A null member is read as if it were absent, and absent members keep their defaults: empty
    // texts, no content, false and 0.
    const Item sparse = Json::parse(R"({"uid": "x", "name": null})").get<Item>();
    EXPECT_EQ(sparse.uid, "x");
    EXPECT_TRUE(sparse.name.empty() && sparse.content.empty() && !sparse.offer && sparse.end == 0);

    // Wrong kinds are refused, never converted: a number in quotes, a fraction, 1 for true, an
    // object for a list. So are times outside 32 bits, as 4294967296 would wrap round to 0, which
    // means no end.
    for (const char* bad :
         {R"({"order": "3"})", R"({"start": 1.5})", R"({"end": 4294967296})", R"({"end": -2147483649})",
          R"({"offer": 1})", R"({"content": {}})", R"({"content": [{"quantity": "x"}]})", R"(["uid"])"}) {
        EXPECT_THROW(Json::parse(bad).get<Item>(), Json::exception) << bad;
    }
    // The lowest 32-bit value is still accepted; the case above, one below it, is not.
    EXPECT_EQ(Json::parse(R"({"start": -2147483648})").get<Item>().start, -2147483648);
}

TEST_F(ShopConfigTest, FindTakesTheFirstPackOfTheTableWithThatKey) {
    ShopConfig& store = NewStore();
    // A new store already has the built-in catalogue, so it has to be removed to reach the state
    // without one.
    store.catalogue.reset();
    EXPECT_EQ(store.Find("gems_small"), nullptr) << "no catalogue";
    EXPECT_EQ(store.GetInAppList(), std::nullopt);
    // The table is a list of pairs and can hold a key twice. Comparing pointers shows that the
    // first entry is the one found.
    const ItemRef first = Pack("gems_small"), second = Pack("gems_small");
    store.catalogue.emplace().shopItems = {
        {"gems_small", first}, {"gems_large", Pack("x")}, {"gems_small", second}};
    EXPECT_EQ(store.Find("gems_small"), first);
    EXPECT_EQ(store.Find("GEMS_SMALL"), nullptr) << "keys match exactly";
    // Without a catalogue the list was nullopt. With a catalogue that names no ids it is an empty
    // list, and callers can tell the two apart.
    EXPECT_EQ(store.GetInAppList(), std::vector<std::string>{});

    EXPECT_EQ(SpecialOffer::Find("gems_small"), nullptr) << "no offers loaded";
    SpecialOffer::offers = ShopConfig::ItemTable{{"offer_1", first}};
    EXPECT_EQ(SpecialOffer::Find("offer_1"), first);
}

TEST_F(ShopConfigTest, FindInPendingTakesEverySaleMatchBeforeAnyUidMatchAndKeepsTheRestForLaterRuns) {
    ShopConfig& store = NewStore();
    // Two packs carry "sale" as their sale price id, and between them stands one whose uid is
    // "sale". The lookup has to tell these matches apart.
    for (const ItemRef& item : {Pack("first", "sale"), Pack("sale"), Pack("second", "sale"), Pack("other")})
        store.SetLastItemPurchased(item);

    const ItemRef match = store.FindInPending("sale");
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match->uid, "first") << "both sale entries leave, the one nearest the start is answered";
    // Four lookups give two packs. The first "sale" now gets the pack with that uid, the second
    // finds nothing, "other" is found, and "first" left the list with the earlier sale match.
    EXPECT_EQ(DrainPendingUids({"sale", "sale", "other", "first"}),
              (std::vector<std::string>{"sale", "other"}))
        << "the uid match waited for a lookup without sale matches; the file kept what was left";
    EXPECT_EQ(NewStore().FindInPending("sale"), nullptr) << "the later run's lookups were written back";
}

TEST_F(ShopConfigTest, TheChosenPackLeavesTheAwaitingListOnceAndStaysChosen) {
    ShopConfig& store = NewStore();
    EXPECT_EQ(store.LastItemPurchased(), nullptr);
    const ItemRef chosen = Pack("gems_small");
    // Same members, different object. It is stored ahead of the chosen one, so a removal that
    // compared contents would take the wrong record.
    const ItemRef equal = std::make_shared<Item>(*chosen);
    store.SetLastItemPurchased(equal);
    store.SetLastItemPurchased(chosen);
    // Both records are in the file as soon as they are set, so a run that ends here loses neither.
    ASSERT_EQ(PendingFileJson().value()["pendingPurchases"].size(), 2u);

    // Reading the chosen pack also takes its record off the awaiting list. The second read returns
    // the pack again and must not remove another record.
    EXPECT_EQ(store.LastItemPurchased(), chosen);
    EXPECT_EQ(store.LastItemPurchased(), chosen) << "read twice, the same pack";
    EXPECT_EQ(PendingFileJson().value()["pendingPurchases"].size(), 1u)
        << "only the chosen record left; the equal one is another purchase still owed";
    EXPECT_EQ(store.FindInPending("gems_small"), equal);

    // Setting null clears the choice and adds no record; the list in the file stays at 0 after it.
    store.SetLastItemPurchased(nullptr);
    EXPECT_EQ(store.LastItemPurchased(), nullptr);
    EXPECT_EQ(PendingFileJson().value()["pendingPurchases"].size(), 0u);
}

TEST_F(ShopConfigTest, AnUnreadableAwaitingFileIsKeptAsideAndReadsAsAnEmptyList) {
    const std::string passPhrase = Settings::Current().savePassPhrase;
    // The first three cases fail while deciphering and the last three in what the deciphered text
    // holds. Plain JSON is refused even though its content would be a proper list.
    const struct {
        const char* name;
        std::string content;
    } cases[] = {
        {"not the cipher form", "garbage"},
        {"plain JSON", R"({"pendingPurchases": [{"uid": "gems_small"}]})"},
        {"another pass phrase", *Encrypter::EncryptRijndael("{}", "ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ")},
        {"not an object", *Encrypter::EncryptRijndael("[1]", passPhrase)},
        {"a list of another kind", *Encrypter::EncryptRijndael(R"({"pendingPurchases": 3})", passPhrase)},
        {"an entry of the wrong kind",
         *Encrypter::EncryptRijndael(R"({"pendingPurchases": [{"uid": "a"}, {"uid": 7}]})", passPhrase)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(PendingFile().string() + ".bad");  // each case's copy on its own
        ASSERT_TRUE(App::SaveText(ShopConfig::PENDING_FILE, LocalFiles::DataFolder, c.content));
        ShopConfig& store = NewStore();
        // The last case has a sound entry "a" ahead of the broken one. It is not found either: one
        // bad entry makes the whole list unreadable and nothing is taken from it in part.
        EXPECT_EQ(store.FindInPending("a"), nullptr);
        // The file is moved aside with its text unchanged and nothing stays under the old name, so
        // the next save starts a new file and overwrites no evidence of the old one.
        EXPECT_EQ(App::LoadText("pending.dat.bad", LocalFiles::DataFolder), c.content);
        EXPECT_FALSE(std::filesystem::exists(PendingFile()));

        store.SetLastItemPurchased(Pack("a"));
        // The drain uses another new store, so the pack can only come from the file written just
        // now.
        EXPECT_EQ(DrainPendingUids({"a"}), std::vector<std::string>{"a"})
            << "the next save wrote a sound file";
    }
}

TEST_F(ShopConfigTest, NoAwaitingFileOrAnEmptyOneIsAnEmptyListAndStaysUntouched) {
    EXPECT_EQ(NewStore().FindInPending("a"), nullptr);
    EXPECT_FALSE(std::filesystem::exists(PendingFile())) << "a lookup that takes nothing writes nothing";

    // A file of no length is treated like no file at all. Moving it aside would only leave a
    // useless .bad copy.
    ASSERT_TRUE(App::SaveText(ShopConfig::PENDING_FILE, LocalFiles::DataFolder, ""));
    EXPECT_EQ(NewStore().FindInPending("a"), nullptr);
    EXPECT_FALSE(std::filesystem::exists(PendingFile().string() + ".bad"));
}
