#pragma once
// The string table of a program: one entry per line and option, in source order, as CSV text
// with the header "id,text,file,node,lineNumber". Lines find their text by id at run time.
#include <optional>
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
    Exact,             // texts are written as they are
    DownloadedScript,  // the downloaded-script table: in a text that starts neither with "<<" nor
                       // with "->", every '"' is first replaced by "''"
};

// The text is always quoted; its remaining quotes are doubled, so every text reads back as
// written. The other fields are quoted only when they need it. Lines end with LF.
std::string WriteStringTableCsv(const std::vector<StringTableEntry>& entries, QuoteRule rule);

// (id, text) pairs in table order, found by the header names "id" and "text". Blank lines are
// skipped. None, with the cause, for a malformed table, a missing column, a row without an id
// or a duplicate id.
std::optional<std::vector<std::pair<std::string, std::string>>> ReadStringTableCsv(std::string_view csv,
                                                                                   std::string* error);

}  // namespace dialogue
