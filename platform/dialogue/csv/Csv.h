#pragma once
// The project's one CSV reader and writer (RFC 4180): fields separated by commas, records by
// CRLF or LF; a field may be quoted, and inside quotes a doubled quote stands for one quote and
// commas and line breaks are plain text. The reader is strict: a quote inside an unquoted field,
// text after a closing quote or an unclosed quote makes the record malformed. It reads one
// record at a time, so a caller can keep what it read before a malformed record. No dependency
// beyond the standard library: the dialogue string tables and the game's language tables share it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dialogue::csv {

class Reader {
public:
    // The text must outlive the reader. A leading UTF-8 byte-order mark is skipped.
    explicit Reader(std::string_view text);

    enum class Result { Record, End, Malformed };

    // Reads the next record into fields. A blank line is a record with one empty field.
    Result Next(std::vector<std::string>& fields);

    int RecordLine() const { return recordLine; }       // 1-based line where the last record began
    const std::string& Error() const { return error; }  // why the last record was malformed

private:
    std::string_view text;
    size_t pos = 0;
    int line = 1;
    int recordLine = 0;
    std::string error;
};

// A whole table: the first record is the header.
struct Table {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;

    // Index of the header column with that exact name, or -1.
    int Column(std::string_view name) const;
};

// Reads all of it or nothing: a malformed record fails the table, naming its line.
std::optional<Table> ReadTable(std::string_view text, std::string* error);

// A field always enclosed in quotes, its quotes doubled.
std::string QuoteField(std::string_view field);
// A field quoted only when it holds a comma, a quote or a line break, or starts with a
// byte-order mark (which a reader drops at the start of a table).
std::string FormatField(std::string_view field);
// Fields formatted and joined with commas, without a line end.
std::string FormatRecord(const std::vector<std::string>& fields);

}  // namespace dialogue::csv
