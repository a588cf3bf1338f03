#pragma once
// Inbox: the reward messages the makers send a player, one component of the core object.
// It loads "Data/inbox.dat" (save-file cipher form) when it is created and keeps the store
// in memory for the run. The backend merges the server inbox in (AddItems) and saves; the
// phone panel's inbox tab lists the messages oldest first (GetData) and a claim takes one
// out and credits it (DoClaim).
// Keeping a message paid once: a file that cannot be deciphered or read is set aside
// before an empty store replaces it (its messages are gone from the server already), and a
// claim writes the inbox without the message before anything is credited.
//   {"inbox": {"uid": {"creationTS": 100, "text": {"en": "..."}, "rewards": [...]}}}
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "game/core/records/RecordFields.h"
#include "game/core/save/GameItem.h"

class Inbox : public engine::Component {
public:
    static constexpr std::string_view INBOX_ENCRYPTED_FILE = "inbox.dat";
    static constexpr std::string_view INBOX_FILE = "inbox.json";  // only the data wipe uses it

    struct InboxItem {
        std::string category;                     // carried
        std::int64_t creationTS = 0;              // Unix seconds; the list's order
        std::map<std::string, std::string> text;  // language code -> text
        std::vector<GameItem> rewards;
        int status = 0;   // carried
        std::string uid;  // set from the key it is held under whenever the list is built
    };

    struct InboxData {
        std::optional<nlohmann::ordered_map<std::string, InboxItem>> inbox;  // uid -> message
    };

    std::optional<InboxData> data;

    // Reads the file; false (with an empty store written at once) when there is none or it
    // cannot be read as an inbox.
    bool Load();
    bool Save();   // the whole store to the file; the write's result
    void Reset();  // an empty store, in memory only
    // Merges a server inbox ({"inbox": node}): uids not held are added, held ones stay as
    // they are. False, with nothing added, for a text that is no inbox. Does not save.
    bool AddItems(const std::optional<std::string>& json);
    // Every message, uid filled in, by creationTS ascending.
    std::vector<InboxItem> GetData() const;
    // Takes the message out and credits it ("INBOX"), the inbox written first. True with
    // nothing saved for a uid not held; false, the message kept, when the inbox cannot be
    // written.
    bool DoClaim(const std::string& uid);

protected:
    void Awake() override;  // Load
};

template <>
struct records::FieldTable<Inbox::InboxItem> {
    static constexpr auto fields = std::tuple{records::Field("category", &Inbox::InboxItem::category),
                                              records::Field("creationTS", &Inbox::InboxItem::creationTS),
                                              records::Field("text", &Inbox::InboxItem::text),
                                              records::Field("rewards", &Inbox::InboxItem::rewards),
                                              records::Field("status", &Inbox::InboxItem::status),
                                              records::Field("uid", &Inbox::InboxItem::uid)};
};

template <>
struct records::FieldTable<Inbox::InboxData> {
    static constexpr auto fields = std::tuple{records::Field("inbox", &Inbox::InboxData::inbox)};
};
