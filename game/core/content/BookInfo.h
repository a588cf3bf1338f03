#pragma once
// BookInfo: a book's own data file ("Books/BooksData/<key>/<key>"): the script modules
// the episode player includes, the player avatar's configuration, the cast, and the
// wardrobe tables. The catalogue reads and caches it (LibraryData::GetBookInfo); the
// inner formats of the avatar and wardrobe members belong to their readers. Members map
// one to one onto the fields; absent or null members leave the default, and members the
// record does not declare are skipped. Tables whose order the readers rely on keep the
// file's order.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/cast/Cabaners.h"

template <class V>
using FileOrderMap = nlohmann::ordered_map<std::string, V>;  // a JSON object in file order

struct BookInfo {
    struct ClosetEvent {
        std::int64_t startTS = 0;  // Unix epoch seconds
        std::int64_t endTS = 0;
        std::string label;  // "{timeOut}" stands for the time left
        std::string info;
        std::vector<std::string> items;  // wardrobe dot keys

        // From one whole second after the start to one whole second before the end, on
        // the game's clock.
        bool IsActive() const;
    };

    struct SeasonClosetConfig {
        std::string defaultSection;          // the wardrobe section opened first
        std::map<std::string, int> unlocks;  // section name -> episode from which its tab is open
    };

    std::string tag;                   // handed to the cast registry with the cast
    std::string version;               // carried, not read
    std::vector<std::string> modules;  // script modules included before an episode starts
    nlohmann::ordered_json myAvatar;   // the player avatar's configuration; null when absent
    std::optional<std::vector<CabanerDefinition>> avatarsInfo;  // the cast; none when absent
    std::map<std::string, int> closetPrices;                    // dot key -> gems
    FileOrderMap<std::string> closetQuestLock;                  // dot key -> section name
    std::map<std::string, std::vector<std::string>> closetGroups;
    std::optional<FileOrderMap<ClosetEvent>> closetEvents;   // event key -> event
    std::optional<std::vector<std::string>> closetNewItems;  // dot keys; an empty list counts as present
    std::optional<SeasonClosetConfig> closetConfig;
    std::map<std::string, std::map<std::string, std::string>>
        closetProperties;  // property -> dot key -> text

    // None when the text is not a JSON object or a member has the wrong kind.
    static std::shared_ptr<BookInfo> Parse(std::string_view text);
};
