#pragma once
// Cabaners: the cast registry, definitions by lower-case name merged from each book's
// data file (the first definition of a name wins). Start-up adds it, empty, to the core
// object; the book catalogue fills it book by book.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"

struct CabanerDefinition {
    std::string name;  // the member's key as registered
    int age = 0;
    int season = 0;
    nlohmann::ordered_json traits = nlohmann::ordered_json::object();  // trait name (lower-case) -> value
};

class Cabaners : public engine::Component {
private:
    std::vector<std::shared_ptr<CabanerDefinition>> definitions;
    std::map<std::string, std::shared_ptr<CabanerDefinition>> byName;  // lower-cased name
};
