#pragma once
// Language: the text table of the game, one CSV table with the columns "KEY" and
// "VALUE". Start-up adds it empty to the core object and then loads the table through
// App::LoadLanguage; every later load refills it from scratch.
// For now it only remembers which table was asked for; lookups come with localisation.
#include <string>

#include "engine/core/Component.h"

class Language : public engine::Component {
public:
    bool LoadCSV(const std::string& tableName);
    const std::string& LoadedTable() const { return tableName; }
    // The text of a key. No table is read yet, so every key answers itself, as it does
    // before the first load.
    std::string T(const std::string& key) const { return key; }

private:
    std::string tableName;
};
