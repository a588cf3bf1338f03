#pragma once
// Language: the game's text table, a component of the core object. A table is a CSV
// text (RFC 4180) whose header names the columns "KEY" and "VALUE" (in any order, among
// any others); each further row maps a key to a text, the first row of a key winning.
// Start-up adds it empty (`keys` none) and App::LoadLanguage fills it; every later load
// drops the table and reads it afresh. Values may hold rich-text tags and {0} places.
// Lookups never fail: a key the table lacks shows as "*" + key so that it is noticed.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Component.h"

class Language : public engine::Component {
public:
    using Table = std::unordered_map<std::string, std::string>;
    static constexpr std::string_view Folder = "Data/Languages";
    static constexpr std::string_view FallbackTable = "en";

    std::string locale;         // name of the table asked for, or "en" after the fall-back
    std::optional<Table> keys;  // none until the first load

    // Reads the table "Data/Languages/" + tableName: the content resource, else the
    // persistent copy, else the built-in resource; then the same for "en". False when
    // none has text (the table is then empty). A malformed row ends the reading; the
    // rows before it stay (a debug-build log line names it).
    bool LoadCSV(const std::string& tableName);

    // The text of a key: the key itself before the first load; the table's text (also an
    // empty one); built-in English for "newVersion" and "newVersionBody"; else "*" + key.
    std::string T(const std::string& key) const;
    bool HasTextKey(const std::string& key) const;

    // Adds the rows of a table text to `into`, first value of a key winning; rows with an
    // empty key are skipped. False, with the reason in `error`, at a malformed row or
    // header (no "KEY" or "VALUE" column); what was read before it stays in `into`.
    static bool ReadRows(std::string_view csv, Table& into, std::string* error);
};
