/*
 * Field tables tie JSON member names to the members of BookInfo and its nested records, and Parse
 * lets the record reader fill a BookInfo from them. Adding a member to a struct is not enough to
 * have it read: it needs an entry in its table too.
 */
#include "game/core/content/BookInfo.h"

#include "engine/log/Log.h"
#include "game/core/records/RecordFields.h"
#include "game/core/time/NetworkTime.h"

// The tables stand above Parse because a template specialisation must be declared before the first
// use that would instantiate it.
template <>
struct records::FieldTable<BookInfo::ClosetEvent> {
    using Event = BookInfo::ClosetEvent;
    static constexpr auto fields =
        std::tuple{records::Field("startTS", &Event::startTS), records::Field("endTS", &Event::endTS),
                   records::Field("label", &Event::label), records::Field("info", &Event::info),
                   records::Field("items", &Event::items)};
};

template <>
struct records::FieldTable<BookInfo::SeasonClosetConfig> {
    using Config = BookInfo::SeasonClosetConfig;
    static constexpr auto fields = std::tuple{records::Field("defaultSection", &Config::defaultSection),
                                              records::Field("unlocks", &Config::unlocks)};
};

template <>
struct records::FieldTable<BookInfo> {
    // The quoted names must match the data file exactly. A misspelt one raises no error, as the
    // member just keeps its default.
    static constexpr auto fields =
        std::tuple{records::Field("tag", &BookInfo::tag),
                   records::Field("version", &BookInfo::version),
                   records::Field("modules", &BookInfo::modules),
                   records::ObjectField("myAvatar", &BookInfo::myAvatar),
                   records::Field("avatarsInfo", &BookInfo::avatarsInfo),
                   records::Field("closetPrices", &BookInfo::closetPrices),
                   records::Field("closetQuestLock", &BookInfo::closetQuestLock),
                   records::Field("closetGroups", &BookInfo::closetGroups),
                   records::Field("closetEvents", &BookInfo::closetEvents),
                   records::Field("closetNewItems", &BookInfo::closetNewItems),
                   records::Field("closetConfig", &BookInfo::closetConfig),
                   records::Field("closetProperties", &BookInfo::closetProperties)};
};

bool BookInfo::ClosetEvent::IsActive() const {
    // Both comparisons are strict, so a difference of 0 at either end counts as inactive. An event
    // without an endTS keeps 0, long past, and is never active.
    return NetworkTime::SecondsTo(startTS) < 0 && NetworkTime::SecondsTo(endTS) > 0;
}

std::shared_ptr<BookInfo> BookInfo::Parse(std::string_view text) {
    auto info = records::ReadText<BookInfo>(text);
    // A failure is only logged at debug level, so callers must check for a null pointer.
    if (!info) {
        engine::log::Debug("book data file not read: " + info.error());
        return nullptr;
    }
    return std::make_shared<BookInfo>(std::move(info).value());
}
