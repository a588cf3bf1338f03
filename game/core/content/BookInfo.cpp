#include "game/core/content/BookInfo.h"

#include <exception>

#include "engine/files/JsonText.h"
#include "engine/log/Log.h"
#include "game/core/content/internal/JsonMembers.h"
#include "game/core/time/NetworkTime.h"

using content::Json;
using content::ObjectMember;
using content::ReadMember;

namespace {

CabanerDefinition ReadCabaner(const Json& json) {
    if (!json.is_object()) throw content::WrongKind("a cast definition is not an object");
    CabanerDefinition definition;
    ReadMember(json, "name", definition.name);
    ReadMember(json, "age", definition.age);
    ReadMember(json, "season", definition.season);
    if (const Json* traits = ObjectMember(json, "traits")) definition.traits = *traits;
    return definition;
}

BookInfo::ClosetEvent ReadEvent(const Json& json) {
    if (!json.is_object()) throw content::WrongKind("a wardrobe event is not an object");
    BookInfo::ClosetEvent event;
    ReadMember(json, "startTS", event.startTS);
    ReadMember(json, "endTS", event.endTS);
    ReadMember(json, "label", event.label);
    ReadMember(json, "info", event.info);
    ReadMember(json, "items", event.items);
    return event;
}

BookInfo::SeasonClosetConfig ReadClosetConfig(const Json& json) {
    BookInfo::SeasonClosetConfig config;
    ReadMember(json, "defaultSection", config.defaultSection);
    ReadMember(json, "unlocks", config.unlocks);
    return config;
}

BookInfo Read(const Json& json) {
    if (!json.is_object()) throw content::WrongKind("the data file is not a JSON object");
    BookInfo info;
    ReadMember(json, "tag", info.tag);
    ReadMember(json, "version", info.version);
    ReadMember(json, "modules", info.modules);
    if (const Json* avatar = ObjectMember(json, "myAvatar")) info.myAvatar = *avatar;
    if (const auto it = json.find("avatarsInfo"); it != json.end() && !it->is_null()) {
        if (!it->is_array()) throw content::WrongKind("avatarsInfo is not a list");
        info.avatarsInfo.emplace();
        for (const Json& entry : *it) info.avatarsInfo->push_back(ReadCabaner(entry));
    }
    ReadMember(json, "closetPrices", info.closetPrices);
    if (const Json* locks = ObjectMember(json, "closetQuestLock")) {
        for (const auto& [item, section] : locks->items())
            info.closetQuestLock[item] = section.get<std::string>();
    }
    ReadMember(json, "closetGroups", info.closetGroups);
    if (const Json* events = ObjectMember(json, "closetEvents")) {
        info.closetEvents.emplace();
        for (const auto& [key, event] : events->items()) (*info.closetEvents)[key] = ReadEvent(event);
    }
    ReadMember(json, "closetNewItems", info.closetNewItems);
    if (const Json* config = ObjectMember(json, "closetConfig"))
        info.closetConfig = ReadClosetConfig(*config);
    ReadMember(json, "closetProperties", info.closetProperties);
    return info;
}

}  // namespace

bool BookInfo::ClosetEvent::IsActive() const {
    return NetworkTime::SecondsTo(startTS) < 0 && NetworkTime::SecondsTo(endTS) > 0;
}

std::shared_ptr<BookInfo> BookInfo::Parse(std::string_view text) {
    try {
        auto json = engine::ParseJson<Json>(text, engine::ContentDepth);
        if (!json) throw content::WrongKind("not JSON, or nested too deep");
        return std::make_shared<BookInfo>(Read(*json));
    } catch (const std::exception& error) {
        engine::log::Debug(std::string("book data file not read: ") + error.what());
        return nullptr;
    }
}
