// FirebaseManager: what a home-screen load starts: the server inbox fetch (at most once per
// "Misc/minutesBetweenInboxFetch") and a new try of a cloud comparison that has not settled.
//
// A fetched message is paid once: the inbox on the device is written before the server
// copy goes, the removal takes exactly the uids that were read, and uids whose removal
// failed are remembered per user (preference table, so across restarts): later merges skip
// them and the next fetch removes them again.
#include <set>
#include <string>
#include <vector>

#include "engine/files/JsonText.h"
#include "engine/prefs/Preferences.h"
#include "game/core/config/Config.h"
#include "game/core/ports/Port.h"
#include "game/core/time/NetworkTime.h"
#include "game/online/FirebaseManager.h"
#include "game/online/ports/ServerInboxStore.h"

namespace {

using Json = FirebaseManager::Json;

constexpr const char* kHomeScene = "2_MyLibrary";
// {"<user id>": ["<uid>", ...]}: claimed messages still on the server.
constexpr const char* kUndeletedKey = "TAVO2_Inbox_Undeleted";

Json UndeletedTable() {
    auto table = engine::ParseJson<Json>(engine::prefs::Shared().GetString(kUndeletedKey), 4);
    return table && table->is_object() ? std::move(*table) : Json::object();
}

std::set<std::string> Undeleted(const std::string& user) {
    std::set<std::string> uids;
    const Json table = UndeletedTable();
    if (const auto list = table.find(user); list != table.end() && list->is_array()) {
        for (const Json& uid : *list)
            if (uid.is_string()) uids.insert(uid.get<std::string>());
    }
    return uids;
}

void SetUndeleted(const std::string& user, const std::vector<std::string>& uids) {
    Json table = UndeletedTable();
    if (uids.empty()) {
        table.erase(user);
    } else {
        table[user] = uids;
    }
    auto& prefs = engine::prefs::Shared();
    if (table.empty()) {
        if (prefs.HasKey(kUndeletedKey)) prefs.DeleteKey(kUndeletedKey);
    } else {
        prefs.SetString(kUndeletedKey, table.dump());
    }
}

}  // namespace

void FirebaseManager::OnSceneLoaded(const std::string& scene) {
    if (scene != kHomeScene || !IsRunningandConnected()) return;
    if (!ProgressSettled() && !progressCheckRunning) {
        quietProgressCheck = true;
        CheckProgress();
    }
    const std::int64_t now = NetworkTime::NowTS();
    if ((now - lastInboxFetch) / 60 < Config::MinutesBetweenInboxFetch()) return;
    lastInboxFetch = now;
    engine::Ref<FirebaseManager> self = this;
    QueryOp({"inbox/" + PlayerId(), [self](const Json& snapshot, bool ok) {
                 if (self) self->OnInboxCheck(snapshot, ok);
             }});
}

void FirebaseManager::OnInboxCheck(const Json& snapshot, bool ok) {
    if (!ok) return;
    const std::string user = PlayerId();
    if (user.empty()) return;
    if (!snapshot.is_object() || snapshot.empty()) {
        if (snapshot.is_null()) SetUndeleted(user, {});  // nothing left to remove
        return;
    }
    const std::set<std::string> undeleted = Undeleted(user);
    Json fresh = Json::object();
    std::vector<std::string> read;
    for (const auto& [uid, message] : snapshot.items()) {
        read.push_back(uid);
        if (!undeleted.contains(uid)) fresh[uid] = message;
    }
    if (!fresh.empty()) {
        ServerInboxStore& store = Port<ServerInboxStore>::Get();
        const std::string text = Json{{"inbox", fresh}}.dump(-1, ' ', false, Json::error_handler_t::replace);
        if (!store.AddItems(text) || !store.Save()) return;  // the server copy stays for the next fetch
    }
    SetUndeleted(user, read);  // until the removal is known to have happened
    Delete removal("inbox/" + user, nullptr);
    removal.children = read;
    removal.onDeleteResult = [user](bool removed) {
        if (removed) SetUndeleted(user, {});
    };
    DeleteOp(std::move(removal));
}
