#pragma once
// Cabaners: the cast registry, definitions by lower-case name merged from each book's
// data file (the first definition of a name wins). Start-up adds it, empty, to the core
// object; the book catalogue fills it book by book.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "game/core/records/RecordFields.h"

struct CabanerDefinition {
    std::string name;  // the member's key as registered
    int age = 0;
    int season = 0;
    nlohmann::ordered_json traits = nlohmann::ordered_json::object();  // trait name (lower-case) -> value

    bool isFemale() const;              // the "female" trait when it is a flag; else false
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

class Cabaners : public engine::Component {
public:
    // Appends, in order, each definition whose lower-cased name is not registered yet, its
    // trait names lower-cased. False, changing nothing, without a list. The tag is not used.
    bool AddAvatarList(const std::optional<std::vector<CabanerDefinition>>& newAvatars, std::string_view tag);
    // The definition registered under the lower-cased name; none without one.
    std::shared_ptr<CabanerDefinition> GetByNameNoLog(std::string_view name) const;
    // As GetByNameNoLog, but the names that never stand for a member give none: "player"
    // and "none" in any case, and anything ending "_unknown".
    std::shared_ptr<CabanerDefinition> GetByName(std::string_view name) const;
    // The name a panel shows: for "player" (any case) the player's name in the current
    // book, "Player" when none is stored; a registered member's name with a capital first
    // letter; "?" for anyone else.
    std::string GetInGameName(std::string_view name) const;

private:
    std::vector<std::shared_ptr<CabanerDefinition>> definitions;
    std::map<std::string, std::shared_ptr<CabanerDefinition>> byName;  // lower-cased name
};
