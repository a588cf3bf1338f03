/*
 * Stores messages by uid in an encrypted file and pays out their rewards. Awake loads the store,
 * GetData hands out a sorted copy, and DoClaim removes a message, saves and then credits it.
 * AddItems and Reset change memory only; their changes reach the disk with the next Save.
 */
#include "game/rewards/Inbox.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/templates/ComponentType.h"
#include "game/core/files/Encrypter.h"
#include "game/core/files/LocalFiles.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"
#include "game/core/settings/Settings.h"
#include "game/online/Analytics.h"

static const engine::ComponentRegistration<Inbox> registration("Inbox");

namespace {

using Json = nlohmann::ordered_json;

Inbox::InboxData EmptyStore() {
    Inbox::InboxData store;
    // The map is optional, so it is created here to make the store hold an empty inbox instead of
    // none.
    store.inbox.emplace();
    return store;
}

std::optional<Inbox::InboxData> Deciphered(const std::string& cipherText) {
    const auto plain = Encrypter::DecryptRijndael(cipherText, Settings::Current().savePassPhrase);
    if (!plain) return std::nullopt;
    const auto json = records::Parse(*plain, engine::PlayerFileDepth);
    if (!json) return std::nullopt;
    auto store = records::Read<Inbox::InboxData>(json.value());
    if (!store) return std::nullopt;
    return std::move(store).value();
}

}  // namespace

void Inbox::Awake() {
    Load();
}

// True means the stored file was read. After false the inbox is still usable, but empty.
bool Inbox::Load() {
    const auto file = LocalFiles::Read(INBOX_ENCRYPTED_FILE);
    if (file.status == engine::files::ReadStatus::Read) {
        if (auto store = Deciphered(file.bytes)) {
            data = std::move(store);
            return true;
        }
        // Its messages are gone from the server: keep the file for whoever can read it.
        LocalFiles::MoveAside(INBOX_ENCRYPTED_FILE, LocalFiles::DataFolder);
    }
    data = EmptyStore();
    Save();  // refused while an unreadable file is held
    return false;
}

bool Inbox::Save() {
    if (!data) data = EmptyStore();
    // Message text with invalid UTF-8 gets replacement characters, where the default handler would
    // throw and stop the save.
    const std::string plain = records::Write(*data).dump(-1, ' ', false, Json::error_handler_t::replace);
    const auto cipherText = Encrypter::EncryptRijndael(plain, Settings::Current().savePassPhrase);
    return cipherText && LocalFiles::Write(INBOX_ENCRYPTED_FILE, *cipherText);
}

void Inbox::Reset() {
    data = EmptyStore();
}

bool Inbox::AddItems(const std::optional<std::string>& json) {
    if (!json) return false;
    if (!data || !data->inbox) data = EmptyStore();
    auto incoming = records::ReadText<InboxData>(*json);
    // The result tells whether the text was readable, not whether it brought anything new.
    if (!incoming || !incoming.value().inbox) return false;
    for (auto& [uid, message] : *incoming.value().inbox) {
        // The copy already held wins, so receiving the same uid twice changes nothing.
        if (data->inbox->find(uid) == data->inbox->end()) data->inbox->emplace(uid, std::move(message));
    }
    return true;
}

std::vector<Inbox::InboxItem> Inbox::GetData() const {
    std::vector<InboxItem> list;
    if (!data || !data->inbox) return list;
    for (const auto& [uid, message] : *data->inbox) {
        list.push_back(message);
        // The map's key overrides any uid the message itself carried, so the value handed out is
        // the one DoClaim looks up.
        list.back().uid = uid;
    }
    // Oldest first; messages with equal times keep the map's order.
    std::stable_sort(list.begin(), list.end(),
                     [](const InboxItem& a, const InboxItem& b) { return a.creationTS < b.creationTS; });
    return list;
}

bool Inbox::DoClaim(const std::string& uid) {
    if (!data || !data->inbox) return true;
    const auto held = data->inbox->find(uid);
    // A uid no longer held counts as done: a second claim of the same message returns true and
    // credits nothing.
    if (held == data->inbox->end()) return true;
    // Taken out before the erase, which destroys the stored entry; the rewards are needed below
    // for the credit or for putting the message back.
    InboxItem message = std::move(held->second);
    data->inbox->erase(held);
    // Written before the credit: a message still on disk must never have been paid.
    if (!Save()) {
        data->inbox->emplace(uid, std::move(message));
        engine::log::Warning("the inbox cannot be written; the message stays unclaimed");
        return false;
    }
    if (::Game* game = App::Game()) {
        for (const GameItem& reward : message.rewards) game->ItemAdd(reward, Analytics::ISOURCE_INBOX);
        game->Save(false, true);
    }
    return true;
}
