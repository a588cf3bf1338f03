// The inbox store: loading "inbox.dat" (a damaged file set aside first), merging a server
// inbox, the list's order and the claim, which writes the inbox before it credits.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/files/Folders.h"
#include "game/core/files/Encrypter.h"
#include "game/core/settings/Settings.h"
#include "game/rewards/Inbox.h"
#include "support/CatalogueFixture.h"
#include "support/WalletFixture.h"

namespace {

namespace fs = std::filesystem;

// The store tests go through the real encrypted file: `Store` writes it, `Create` adds an `Inbox`
// component that loads it, and `StoredText` decrypts what is on disk, so the list in memory and
// the file can be checked separately. The file must therefore be in place before `Create`. The
// claim test uses the game's own inbox instead, with the wallet's record of events.
constexpr const char* kTwoMessages = R"({"inbox": {
    "late": {"creationTS": 100, "text": {"en": "Later"}, "rewards": [{"key": "gems", "quantity": 5}]},
    "early": {"creationTS": 50, "text": {"fr": "Tôt"}, "uid": "stale", "category": "gift", "status": 1}}})";

fs::path InboxFile() {
    return App::GetPersistentPath(Inbox::INBOX_ENCRYPTED_FILE, {"Data"});
}

// Empty when the file cannot be read, and also when the text does not decrypt with the current
// phrase. Tests that use `->` on the result count on a readable file.
std::optional<std::string> StoredText() {
    const auto cipherText = App::LoadText(Inbox::INBOX_ENCRYPTED_FILE, {"Data"});
    return cipherText ? Encrypter::DecryptRijndael(*cipherText, Settings::Current().savePassPhrase)
                      : std::nullopt;
}

// The folder is made first, since the file goes inside it. A failed assertion here leaves only
// this helper, and the calling test runs on.
void Store(std::string_view plain) {
    App::CreateSubfolders({"Data"});
    ASSERT_TRUE(App::SaveText(Inbox::INBOX_ENCRYPTED_FILE, {"Data"},
                              *Encrypter::EncryptRijndael(plain, Settings::Current().savePassPhrase)));
}

class InboxStoreTest : public gametest::CatalogueTest {
protected:
    // The list is already loaded when this returns; tests read it without stepping a frame.
    Inbox& Create() {
        inbox = App::_game->Owner().AddComponent<Inbox>();
        return *inbox;
    }
    engine::Ref<Inbox> inbox;
};

TEST_F(InboxStoreTest, AStoredInboxLoadsAndListsOldestFirstWithUidsFromTheKeys) {
    Store(kTwoMessages);
    Inbox& store = Create();
    ASSERT_EQ(store.GetData().size(), 2U);
    const auto list = store.GetData();
    // The file holds 100 before 50, so the order comes from `creationTS`. The "stale" uid inside
    // the message gives way to its key.
    EXPECT_EQ(list[0].uid, "early");
    EXPECT_EQ(list[0].creationTS, 50);
    EXPECT_EQ(list[1].uid, "late");
    EXPECT_EQ(list[1].text.at("en"), "Later");
    EXPECT_EQ(list[1].rewards[0].quantity, 5);
    EXPECT_TRUE(store.Load());
}

TEST_F(InboxStoreTest, NoFileStartsAnEmptyStoreWrittenAtOnce) {
    Inbox& store = Create();
    EXPECT_TRUE(store.GetData().empty());
    // The whole text is compared, so a change in how an empty inbox is written shows up here.
    EXPECT_EQ(StoredText(), R"({"inbox":{}})");
    EXPECT_TRUE(store.Load()) << "the empty store written is read back";
}

TEST_F(InboxStoreTest, ADamagedFileIsSetAsideBeforeAnEmptyStoreReplacesIt) {
    // Two kinds of damage: text that is no cipher at all, and a proper cipher made with another
    // phrase.
    for (const char* damaged : {"not a cipher", "wrong phrase"}) {
        App::CreateSubfolders({"Data"});
        // Wrapped in a string because comparing two `const char*` would compare addresses, not
        // text.
        const std::string content = std::string(damaged) == "wrong phrase"
                                        ? *Encrypter::EncryptRijndael(kTwoMessages, "another phrase")
                                        : damaged;
        ASSERT_TRUE(App::SaveText(Inbox::INBOX_ENCRYPTED_FILE, {"Data"}, content));
        Inbox& store = Create();
        EXPECT_TRUE(store.GetData().empty()) << damaged;
        EXPECT_EQ(StoredText(), R"({"inbox":{}})") << damaged;
        // Removed so that the next round's component loads the next damaged file by itself.
        engine::Destroy(inbox.Get());
    }
    EXPECT_EQ(App::LoadText("inbox.dat.bad", {"Data"}), "not a cipher");
    EXPECT_TRUE(App::LoadText("inbox.dat.bad.1", {"Data"})) << "the second copy beside the first";
}

TEST_F(InboxStoreTest, MergingAddsNewUidsKeepsHeldOnesAndRefusesWhatIsNoInbox) {
    Store(R"({"inbox": {"a": {"creationTS": 1, "text": {"en": "held"}}}})");
    Inbox& store = Create();
    EXPECT_TRUE(store.AddItems(R"({"inbox": {"a": {"creationTS": 1, "text": {"en": "changed"}},
                                             "b": {"creationTS": 2}}})"));
    // The held "a" keeps its text although the incoming one differs: messages are matched by uid,
    // not by content.
    auto list = store.GetData();
    ASSERT_EQ(list.size(), 2U);
    EXPECT_EQ(list[0].text.at("en"), "held");
    EXPECT_EQ(list[1].uid, "b");

    // In order: no answer, a time given as text, no "inbox" key, no JSON, and an array. One badly
    // typed message is enough to refuse the whole merge.
    const std::optional<std::string> refused[] = {std::nullopt, R"({"inbox": {"c": {"creationTS": "3"}}})",
                                                  R"({"other": {}})", "not json", "[]"};
    for (const auto& json : refused) {
        EXPECT_FALSE(store.AddItems(json)) << json.value_or("none");
        EXPECT_EQ(store.GetData().size(), 2U) << json.value_or("none");
    }
    EXPECT_NE(StoredText()->find("held"), std::string::npos);
    EXPECT_EQ(StoredText()->find("\"b\""), std::string::npos) << "a merge saves nothing";

    store.Reset();
    EXPECT_TRUE(store.GetData().empty());
}

TEST_F(InboxStoreTest, AClaimThatCannotWriteTheInboxCreditsNothingAndKeepsTheMessage) {
    Store(R"({"inbox": {"gift": {"creationTS": 1, "rewards": [{"key": "gems", "quantity": 50}]}}})");
    Inbox& store = Create();
    const int gems = Save().Gems();
    fs::remove(InboxFile());
    // The file has to go first, as a folder cannot be made over it, and this comes after `Create`
    // because loading needs the file.
    fs::create_directory(InboxFile());  // a folder in its place: the write fails
    EXPECT_FALSE(store.DoClaim("gift"));
    EXPECT_EQ(Save().Gems(), gems);
    // The message is still held, so the player can claim it again later.
    ASSERT_EQ(store.GetData().size(), 1U);
    EXPECT_EQ(store.GetData()[0].uid, "gift");
}

class InboxClaimTest : public gametest::WalletTest {};

TEST_F(InboxClaimTest, AClaimCreditsEveryRewardAsInboxAfterTheMessageLeftTheFile) {
    Inbox& store = *App::GetInbox();
    ASSERT_TRUE(store.AddItems(R"({"inbox": {"m1": {"creationTS": 7, "rewards": [
        {"key": "gems", "quantity": 50}, {"key": "lives", "quantity": 2}]}, "m2": {"creationTS": 8}}})"));
    // A merge stays in memory, so without this save "m1" would never have been in the file, and
    // its absence after the claim would prove nothing.
    ASSERT_TRUE(store.Save());
    // Tickets start from zero, so the two lives of the reward are counted from a known balance.
    Save().TicketsAdd(-Save().Tickets(), "test");
    const int gems = Save().Gems();
    const int tickets = Save().Tickets();

    EXPECT_TRUE(store.DoClaim("m1"));
    EXPECT_EQ(Save().Gems(), gems + 50);
    EXPECT_EQ(Save().Tickets(), tickets + 2);
    EXPECT_EQ(StoredText()->find("m1"), std::string::npos);
    EXPECT_NE(StoredText()->find("m2"), std::string::npos);
    EXPECT_FALSE(Save().dirty) << "the game was saved";
    engine.StepFrames(3);
    const auto events = CurrencyEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "earn GEM INBOX 50"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "earn TICKET INBOX 2"), events.end());

    // A true result is no proof of a credit: an unknown uid gives it too, and "m2" stays held.
    EXPECT_TRUE(store.DoClaim("unknown")) << "nothing held under it";
    EXPECT_EQ(store.GetData().size(), 1U);
}

}  // namespace
