// ShopConfig: the pack last chosen for purchase and the purchases awaiting credit.
#include <algorithm>
#include <functional>

#include "engine/files/JsonText.h"
#include "engine/log/Log.h"
#include "game/core/files/Encrypter.h"
#include "game/core/files/LocalFiles.h"
#include "game/core/hub/App.h"
#include "game/core/settings/Settings.h"
#include "game/rewards/store/ShopConfig.h"

namespace {

using Json = nlohmann::ordered_json;
using ItemRef = ShopConfig::ItemRef;

constexpr const char* kListMember = "pendingPurchases";

std::optional<std::vector<ItemRef>> ReadList(const std::string& cipherText) {
    const auto plain = Encrypter::DecryptRijndael(cipherText, Settings::Current().savePassPhrase);
    if (!plain) return std::nullopt;
    const Json json = engine::ParseJson<Json>(*plain, engine::PlayerFileDepth).value_or(nullptr);
    if (!json.is_object()) return std::nullopt;
    auto entries = records::ReadMember<std::vector<ShopConfig::ShopConfigItem>>(json, kListMember);
    if (!entries) return std::nullopt;
    std::vector<ItemRef> list;
    if (entries.value()) {
        for (auto& entry : *entries.value())
            list.push_back(std::make_shared<ShopConfig::ShopConfigItem>(std::move(entry)));
    }
    return list;
}

// No file, or an empty one, is an empty list. A file that cannot be read is kept aside
// before the next save replaces it: it may hold purchases still owed to the player.
std::vector<ItemRef> LoadList() {
    // An unreadable file is held by LocalFiles, so no save replaces the purchases in it.
    const auto file = LocalFiles::Read(ShopConfig::PENDING_FILE);
    if (file.status != engine::files::ReadStatus::Read || file.bytes.empty()) return {};
    if (auto list = ReadList(file.bytes)) return std::move(*list);
    LocalFiles::MoveAside(ShopConfig::PENDING_FILE, LocalFiles::DataFolder);
    return {};
}

// Removes every entry that matches, walking from the end; answers the match nearest the start.
ItemRef TakeOut(std::vector<ItemRef>& list,
                const std::function<bool(const ShopConfig::ShopConfigItem&)>& matches) {
    ItemRef nearestStart;
    for (auto i = list.size(); i-- > 0;) {
        if (!matches(*list[i])) continue;
        nearestStart = list[i];
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return nearestStart;
}

}  // namespace

std::vector<ItemRef>& ShopConfig::Pending() {
    if (!pendingPurchases) pendingPurchases = LoadList();
    return *pendingPurchases;
}

void ShopConfig::SavePending() {
    Json entries = Json::array();
    for (const ItemRef& item : Pending()) entries.push_back(records::Write(*item));
    // Texts that are not valid UTF-8 are written with U+FFFD rather than losing the list.
    const std::string plain =
        Json{{kListMember, std::move(entries)}}.dump(-1, ' ', false, Json::error_handler_t::replace);
    const auto cipherText = Encrypter::EncryptRijndael(plain, Settings::Current().savePassPhrase);
    if (!cipherText || !LocalFiles::Write(PENDING_FILE, *cipherText))
        engine::log::Warning("cannot write the purchases awaiting credit");
}

void ShopConfig::SetLastItemPurchased(ItemRef item) {
    lastItemPurchased = item;
    if (!item) return;  // no choice: nothing awaits credit
    Pending().push_back(std::move(item));
    SavePending();
}

ShopConfig::ItemRef ShopConfig::LastItemPurchased() {
    if (lastItemPurchased && pendingPurchases && !pendingPurchases->empty()) {
        auto& list = *pendingPurchases;
        // The chosen record itself, the most recent first: an equal pack is another purchase.
        if (const auto it = std::find(list.rbegin(), list.rend(), lastItemPurchased); it != list.rend())
            list.erase(std::next(it).base());
        SavePending();
    }
    return lastItemPurchased;
}

ShopConfig::ItemRef ShopConfig::FindInPending(std::string_view id) {
    std::vector<ItemRef>& list = Pending();
    ItemRef match = TakeOut(
        list, [id](const ShopConfigItem& item) { return !item.newpriceid.empty() && item.newpriceid == id; });
    if (!match) match = TakeOut(list, [id](const ShopConfigItem& item) { return item.uid == id; });
    if (match) SavePending();
    return match;
}
