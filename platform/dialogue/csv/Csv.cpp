/*
 * Reads CSV text into records and writes fields back as CSV. Reader keeps its position and line
 * number between calls, and each call of Next moves it past one record, well formed or not.
 * ReadTable calls Next until the end, takes the first record as the header and gives up at the
 * first malformed one. Writing goes from FormatRecord through FormatField to QuoteField, so that
 * separators, quotes and line breaks inside a field survive a later read.
 */
#include "dialogue/csv/Csv.h"

namespace dialogue::csv {

namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
}

Reader::Reader(std::string_view source) : text(source) {
    // Left in place, the mark would become part of the first column's name, and Column would not
    // find it.
    if (text.starts_with(kByteOrderMark)) pos = kByteOrderMark.size();
}

Reader::Result Reader::Next(std::vector<std::string>& fields) {
    fields.clear();
    error.clear();
    // A record takes its line end with it, so "a\n" gives one record and then End, without an
    // empty record between.
    if (pos >= text.size()) return Result::End;
    // Kept apart from line, which moves on when a quoted field spans several lines.
    recordLine = line;
    std::string field;
    bool quoted = false;      // inside a quoted field
    bool afterQuote = false;  // a quoted field has closed; only a separator may follow
    auto fail = [&](std::string why) {
        error = std::move(why);
        // Skip to the next line so that a caller that goes on does not loop.
        while (pos < text.size() && text[pos] != '\n') ++pos;
        if (pos < text.size()) ++pos, ++line;
        return Result::Malformed;
    };
    while (pos < text.size()) {
        char c = text[pos];
        if (quoted) {
            ++pos;
            if (c == '"') {
                // A quote followed by another is text, otherwise it closes the field: the source
                // "a""b" in quotes reads as a"b. A quote as the last character of the text closes
                // too.
                if (pos < text.size() && text[pos] == '"') {
                    field += '"';
                    ++pos;
                } else {
                    quoted = false;
                    afterQuote = true;
                }
            } else {
                if (c == '\n') ++line;
                field += c;
            }
            continue;
        }
        if (c == ',') {
            fields.push_back(std::move(field));
            field.clear();
            afterQuote = false;
            ++pos;
            continue;
        }
        // A CR without an LF after it does not end the record; in an unquoted field it is kept as
        // text.
        if (c == '\n' || (c == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n')) {
            pos += c == '\r' ? 2 : 1;
            ++line;
            fields.push_back(std::move(field));
            return Result::Record;
        }
        // Separators were handled above, so whatever arrives here after a closing quote is stray
        // text, even a space.
        if (afterQuote) return fail("text after a closing quote");
        if (c == '"') {
            if (!field.empty()) return fail("a quote inside an unquoted field");
            quoted = true;
            ++pos;
            continue;
        }
        field += c;
        ++pos;
    }
    // The open quote has swallowed the rest of the text, so there is nothing to skip and the next
    // call answers End.
    if (quoted) {
        error = "a quoted field is not closed";
        return Result::Malformed;
    }
    // The last record may lack a line end. After a trailing comma this adds the empty last field:
    // "a," has two.
    fields.push_back(std::move(field));
    return Result::Record;
}

// When a name occurs twice, the leftmost column wins.
int Table::Column(std::string_view name) const {
    for (size_t i = 0; i < header.size(); ++i) {
        if (header[i] == name) return static_cast<int>(i);
    }
    return -1;
}

// Rows are not compared with the header's width, so check a row's size before using an index from
// Column. A null error is allowed.
std::optional<Table> ReadTable(std::string_view text, std::string* error) {
    Reader reader(text);
    Table table;
    std::vector<std::string> fields;
    bool first = true;
    for (;;) {
        switch (reader.Next(fields)) {
            case Reader::Result::End:
                if (first && error) *error = "the table is empty";
                if (first) return std::nullopt;
                return table;
            case Reader::Result::Malformed:
                if (error) *error = "line " + std::to_string(reader.RecordLine()) + ": " + reader.Error();
                return std::nullopt;
            case Reader::Result::Record:
                if (first) {
                    table.header = std::move(fields);
                    first = false;
                } else {
                    table.rows.push_back(std::move(fields));
                }
                break;
        }
    }
}

std::string QuoteField(std::string_view field) {
    std::string out = "\"";
    for (char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string FormatField(std::string_view field) {
    bool needsQuotes =
        field.find_first_of(",\"\r\n") != std::string_view::npos || field.starts_with(kByteOrderMark);
    if (needsQuotes) return QuoteField(field);
    return std::string(field);
}

std::string FormatRecord(const std::vector<std::string>& fields) {
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += ',';
        out += FormatField(fields[i]);
    }
    return out;
}

}  // namespace dialogue::csv
