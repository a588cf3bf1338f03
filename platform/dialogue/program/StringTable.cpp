#include "dialogue/program/StringTable.h"

#include <unordered_set>

#include "dialogue/csv/Csv.h"

namespace dialogue {
namespace {

std::string TextForTable(const std::string& text, QuoteRule rule) {
    if (rule == QuoteRule::Exact || text.starts_with("<<") || text.starts_with("->")) return text;
    std::string out;
    for (char c : text) {
        if (c == '"') {
            out += "''";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::string WriteStringTableCsv(const std::vector<StringTableEntry>& entries, QuoteRule rule) {
    std::string out = "id,text,file,node,lineNumber\n";
    for (const StringTableEntry& entry : entries) {
        out += csv::FormatField(entry.id) + ',' + csv::QuoteField(TextForTable(entry.text, rule)) + ',' +
               csv::FormatField(entry.file) + ',' + csv::FormatField(entry.node) + ',' +
               std::to_string(entry.lineNumber) + '\n';
    }
    return out;
}

std::optional<std::vector<std::pair<std::string, std::string>>> ReadStringTableCsv(std::string_view text,
                                                                                   std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = "string table: " + why;
        return std::nullopt;
    };
    std::string why;
    std::optional<csv::Table> table = csv::ReadTable(text, &why);
    if (!table) return fail(why);
    int idColumn = table->Column("id");
    int textColumn = table->Column("text");
    if (idColumn < 0 || textColumn < 0) return fail("the header lacks \"id\" or \"text\"");
    size_t needed = static_cast<size_t>(std::max(idColumn, textColumn)) + 1;
    std::vector<std::pair<std::string, std::string>> out;
    std::unordered_set<std::string> seen;
    for (size_t row = 0; row < table->rows.size(); ++row) {
        const std::vector<std::string>& fields = table->rows[row];
        if (fields.size() == 1 && fields[0].empty()) continue;
        std::string where = "row " + std::to_string(row + 1);
        if (fields.size() < needed) return fail(where + " has too few fields");
        const std::string& id = fields[idColumn];
        if (id.empty()) return fail(where + " has no id");
        if (!seen.insert(id).second) return fail("line id " + id + " appears twice");
        out.emplace_back(id, fields[textColumn]);
    }
    return out;
}

}  // namespace dialogue
