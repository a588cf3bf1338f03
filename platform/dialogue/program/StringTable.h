#pragma once
// The string table of a program: one row per line and option, in source order, giving the
// line's text by its id. Lines find their text by id at run time. A table keeps every id and
// text in one block of its own and its rows point into it, so reading one from an asset copies
// the texts once and allocates nothing per row.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dialogue {

struct StringTableEntry {
    std::string id;
    std::string text;  // markers "{0}", "{1}"... where the inline expressions were; escapes resolved
    std::string file;  // file stem, "" for a script compiled without a file name
    std::string node;
    int lineNumber = 0;  // 1-based source line

    bool operator==(const StringTableEntry&) const = default;
};

enum class QuoteRule {
    Exact,             // texts are kept as they are
    DownloadedScript,  // the downloaded-script table: in a text that starts neither with "<<" nor
                       // with "->", every '"' is replaced by "''"
};

class StringTable {
public:
    struct Row {
        std::string_view id;
        std::string_view text;

        bool operator==(const Row&) const = default;
    };
    struct Span {
        uint32_t offset = 0;
        uint32_t size = 0;
    };

    // The compiler's entries, their texts following the rule.
    StringTable(const std::vector<StringTableEntry>& entries, QuoteRule rule);
    // Rows as (id, text) spans of the block; the asset reader has checked them.
    StringTable(std::string block, std::vector<std::pair<Span, Span>> rows);

    size_t Size() const { return rows.size(); }
    Row operator[](size_t index) const { return {View(rows[index].first), View(rows[index].second)}; }

    bool operator==(const StringTable& other) const;

private:
    std::string block;
    std::vector<std::pair<Span, Span>> rows;

    std::string_view View(Span span) const { return std::string_view(block).substr(span.offset, span.size); }
};

}  // namespace dialogue
