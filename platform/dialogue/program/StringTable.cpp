/*
 * Packs all ids and texts into one string and remembers each as an offset and size, which stay
 * valid while the block grows and may move. Equality compares the characters the rows show, so
 * tables laid out differently can be equal.
 */
#include "dialogue/program/StringTable.h"

namespace dialogue {
namespace {

void AppendForTable(std::string& out, std::string_view text, QuoteRule rule) {
    if (rule == QuoteRule::Exact || text.starts_with("<<") || text.starts_with("->")) {
        out += text;
        return;
    }
    for (char c : text) {
        if (c == '"') {
            out += "''";
        } else {
            out += c;
        }
    }
}

}  // namespace

StringTable::StringTable(const std::vector<StringTableEntry>& entries, QuoteRule rule) {
    auto append = [&](auto&& write) {
        // The size is measured after write() because the quote rule can lengthen a text: a"b adds
        // 4 bytes to the block, not 3.
        Span span{static_cast<uint32_t>(block.size()), 0};
        write();
        span.size = static_cast<uint32_t>(block.size() - span.offset);
        return span;
    };
    for (const StringTableEntry& entry : entries) {
        Span id = append([&] { block += entry.id; });
        Span text = append([&] { AppendForTable(block, entry.text, rule); });
        rows.emplace_back(id, text);
    }
}

StringTable::StringTable(std::string block, std::vector<std::pair<Span, Span>> rows)
    : block(std::move(block)), rows(std::move(rows)) {}

bool StringTable::operator==(const StringTable& other) const {
    if (Size() != other.Size()) return false;
    for (size_t i = 0; i < Size(); ++i) {
        if ((*this)[i] != other[i]) return false;
    }
    return true;
}

}  // namespace dialogue
