#pragma once
// Cabaners: the cast registry, definitions by lower-case name merged from each book's
// data file. Start-up adds it, empty, to the core object; the book catalogue fills it
// book by book and nothing empties it. Across books the first definition of a name wins;
// within one book's list the last one does (both stay in the list). The index keeps the
// order in which names were first registered, which is the order of the group lists.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "game/core/records/RecordFields.h"

struct CabanerDefinition {
    std::string name;  // the member's key as registered
    int age = 0;
    int season = 0;
    nlohmann::ordered_json traits = nlohmann::ordered_json::object();  // trait name (lower-case) -> value

    bool isFemale() const;  // the "female" trait when it is a flag; else false
    bool isMale() const { return !isFemale(); }
    std::string GetInGameName() const;  // name with its first letter upper-cased
};

// Its form in a book's data file and in a cast member's script record; the traits are an object.
template <>
struct records::FieldTable<CabanerDefinition> {
    static constexpr auto fields = std::tuple{records::Field("name", &CabanerDefinition::name),
                                              records::Field("age", &CabanerDefinition::age),
                                              records::Field("season", &CabanerDefinition::season),
                                              records::ObjectField("traits", &CabanerDefinition::traits)};
};

// Every registered definition, in the order registered; tag and version are carried, not read.
struct CabanersDefinition {
    std::string tag;
    std::string version;
    std::vector<std::shared_ptr<CabanerDefinition>> list;
};

class Cabaners : public engine::Component {
public:
    CabanersDefinition definition;

    // Appends, in order, each definition whose lower-cased name is not registered yet, its
    // trait names lower-cased, then rebuilds the index. False, changing nothing, without a
    // list. The tag is not used.
    bool AddAvatarList(const std::optional<std::vector<CabanerDefinition>>& newAvatars, std::string_view tag);
    // The index anew from the list: the last definition of a name is found, at the place
    // of its first.
    bool SyncDictionary();
    // The definition registered under the lower-cased name; none without one.
    std::shared_ptr<CabanerDefinition> GetByNameNoLog(std::string_view name) const;
    // As GetByNameNoLog, but the names that never stand for a member give none: "player"
    // and "none" in any case, and anything ending "_unknown".
    std::shared_ptr<CabanerDefinition> GetByName(std::string_view name) const;
    // Whether a registered member belongs to "all", "girl" or "boy" (exactly these; any
    // other group, plurals included, gives false).
    bool IsInGroup(std::string_view name, std::string_view group) const;
    // The names of "all", "girl"/"girls" or "boy"/"boys" (any case), in registration
    // order; any other text comes back alone, unchanged, so a single name passes through.
    std::vector<std::string> GetGroupList(std::string_view group) const;
    // The name a panel shows: for "player" (any case) the player's name in the current
    // book, "Player" when none is stored; a registered member's name with a capital first
    // letter; "?" for anyone else and for a member registered without a name.
    std::string GetInGameName(std::string_view name) const;

private:
    std::vector<std::pair<std::string, std::shared_ptr<CabanerDefinition>>> dicCabaners;  // lower-cased name
    std::map<std::string, std::size_t, std::less<>> positions;  // name -> place in dicCabaners
};
