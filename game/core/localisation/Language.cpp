/*
 * Loads a CSV text table into `keys` and answers lookups from it. LoadCSV gets the text from
 * TableText, which tries ResourcesEx before the bundled copy, and turns to the fallback table when
 * neither has any. ReadRows then parses the text straight into the map. T and HasTextKey only read
 * that map, so their answers change with each load.
 */
#include "game/core/localisation/Language.h"

#include <vector>

#include "dialogue/csv/Csv.h"
#include "engine/files/SafePath.h"
#include "engine/log/Log.h"
#include "game/core/content/ResourcesEx.h"
#include "game/core/hub/App.h"

namespace {

// A table name is one file name inside the languages folder.
bool IsTableName(std::string_view name) {
    // The slash test is separate because a relative path such as "a/b" may be safe and still name
    // a subfolder.
    return engine::files::IsSafeRelativePath(name) && name.find('/') == std::string_view::npos;
}

std::optional<std::string> TableText(std::string_view name) {
    if (!IsTableName(name)) return std::nullopt;
    const std::string folder(Language::Folder);
    // An empty text counts as not found, so an empty resource does not hide the bundled table.
    if (auto text = ResourcesEx::LoadText(folder + "/" + std::string(name)); text && !text->empty())
        return text;
    if (auto text = App::LoadTextBundled(name, {"Data", "Languages"}); text && !text->empty()) return text;
    return std::nullopt;
}

int ColumnOf(const std::vector<std::string>& header, std::string_view name) {
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (header[i] == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

bool Language::ReadRows(std::string_view csv, Table& into, std::string* error) {
    auto fail = [&](int line, std::string_view why) {
        if (error) *error = "line " + std::to_string(line) + ": " + std::string(why);
        return false;
    };
    dialogue::csv::Reader reader(csv);
    std::vector<std::string> fields;
    switch (reader.Next(fields)) {
        case dialogue::csv::Reader::Result::End:
            // A text without even a header is an empty table, not a fault.
            return true;
        case dialogue::csv::Reader::Result::Malformed:
            return fail(reader.RecordLine(), reader.Error());
        case dialogue::csv::Reader::Result::Record:
            break;
    }
    const int keyColumn = ColumnOf(fields, "KEY");
    const int valueColumn = ColumnOf(fields, "VALUE");
    if (keyColumn < 0 || valueColumn < 0) return fail(reader.RecordLine(), "no KEY and VALUE columns");
    const auto keyAt = static_cast<std::size_t>(keyColumn);
    const auto valueAt = static_cast<std::size_t>(valueColumn);

    for (;;) {
        const auto result = reader.Next(fields);
        if (result == dialogue::csv::Reader::Result::End) return true;
        if (result == dialogue::csv::Reader::Result::Malformed)
            return fail(reader.RecordLine(), reader.Error());
        // The key is tested before the value, so a short row without a key is skipped instead of
        // ending the read.
        if (keyAt >= fields.size() || fields[keyAt].empty()) continue;  // blank lines too
        if (valueAt >= fields.size()) return fail(reader.RecordLine(), "the row has no VALUE field");
        // try_emplace leaves an existing key alone: after "ok,Yes", a later "ok,No" changes
        // nothing.
        into.try_emplace(std::move(fields[keyAt]), std::move(fields[valueAt]));
    }
}

bool Language::LoadCSV(const std::string& tableName) {
    locale = tableName;
    // Emptied before the search, so after a failed load T answers "*ok" for "ok", no longer the
    // bare key it gives while `keys` is none.
    keys.emplace();
    auto text = TableText(tableName);
    if (!text) {
        text = TableText(FallbackTable);
        locale = FallbackTable;
    }
    if (!text) {
        engine::log::Warning("no text table \"" + tableName + "\" nor \"en\"");
        return false;
    }
    std::string error;
    // A fault is only logged: the rows read before it stay in use and the load still counts as
    // successful.
    if (!ReadRows(*text, *keys, &error)) {
        engine::log::Warning("text table \"" + locale + "\" read up to a fault, " + error);
    }
    return true;
}

std::string Language::T(const std::string& key) const {
    if (!keys) return key;
    if (const auto it = keys->find(key); it != keys->end()) return it->second;
    // Reached only when the table lacks the key, so a table row overrides these built-in texts.
    if (key == "newVersion") return "New Version!";
    if (key == "newVersionBody") return "Please update the game";
    return "*" + key;
}

bool Language::HasTextKey(const std::string& key) const {
    return keys && keys->contains(key);
}
