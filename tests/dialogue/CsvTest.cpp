/*
 * Feeds small literal texts to the CSV reader and writer and compares whole results. ReadAll
 * drains one Reader until Next returns anything other than Record, so a clean end and a malformed
 * record look alike to it. The malformed cases therefore step a Reader by hand and look at the
 * result, the line and the message. The table test checks the header lookup on top of this, and
 * the last test sends the writer's output back through the reader.
 */
#include "dialogue/csv/Csv.h"

#include <gtest/gtest.h>

namespace dialogue::csv {
namespace {

using Records = std::vector<std::vector<std::string>>;

Records ReadAll(std::string_view text) {
    Reader reader(text);
    Records records;
    std::vector<std::string> fields;
    while (reader.Next(fields) == Reader::Result::Record) records.push_back(fields);
    return records;
}

TEST(Csv, ReadsTheRfc4180Forms) {
    struct Case {
        const char* text;
        Records expected;
    } cases[] = {
        {"a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
        {"a,b\r\n1,2", {{"a", "b"}, {"1", "2"}}},  // CRLF, no final line end
        {"\"x, y\",\"say \"\"hi\"\"\"\n", {{"x, y", "say \"hi\""}}},
        {"\"two\nlines\",z\n", {{"two\nlines", "z"}}},
        {"\"crlf\r\ninside\"\n", {{"crlf\r\ninside"}}},
        {",,\n", {{"", "", ""}}},
        {"a\n\nb\n", {{"a"}, {""}, {"b"}}},  // a blank line is one empty field
        {"\xEF\xBB\xBFid,text\n", {{"id", "text"}}},
        {"\"\"\n", {{""}}},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadAll(c.text), c.expected) << c.text;
}

TEST(Csv, StopsAtAMalformedRecordKeepingWhatCameBefore) {
    struct Case {
        const char* text;
        int line;
        const char* error;
    } cases[] = {
        {"ok\nab\"c\nlater\n", 2, "a quote inside an unquoted field"},
        {"ok\n\"a\"b\n", 2, "text after a closing quote"},
        {"ok\n\"multi\nline\"x\n", 2, "text after a closing quote"},
        {"ok\n\"open\n", 2, "a quoted field is not closed"},
    };
    for (const Case& c : cases) {
        Reader reader(c.text);
        std::vector<std::string> fields;
        ASSERT_EQ(reader.Next(fields), Reader::Result::Record) << c.text;
        EXPECT_EQ(fields, std::vector<std::string>{"ok"});
        EXPECT_EQ(reader.Next(fields), Reader::Result::Malformed) << c.text;
        EXPECT_EQ(reader.RecordLine(), c.line) << c.text;
        EXPECT_EQ(reader.Error(), c.error) << c.text;
    }
}

TEST(Csv, ReadTableFindsColumnsByNameAndFailsAsAWhole) {
    std::optional<Table> table = ReadTable("KEY,VALUE\nhello,Hello\n", nullptr);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->Column("VALUE"), 1);
    EXPECT_EQ(table->Column("value"), -1);
    EXPECT_EQ(table->rows, (Records{{"hello", "Hello"}}));

    std::string error;
    // The header is well formed and only the second record is broken, yet no table comes back at
    // all.
    EXPECT_FALSE(ReadTable("KEY,VALUE\nx,\"y\n", &error));
    EXPECT_EQ(error, "line 2: a quoted field is not closed");
    EXPECT_FALSE(ReadTable("", &error));
}

TEST(Csv, WrittenFieldsReadBackUnchanged) {
    std::vector<std::string> fields = {"plain", "with, comma", "with \"quotes\"", "two\nlines", "", "\"\""};
    // FormatRecord adds no line end of its own; a second one here would read back as an extra
    // record with one empty field.
    std::string line = FormatRecord(fields) + "\n";
    EXPECT_EQ(ReadAll(line), Records{fields});
    // The reader drops this mark at the start of a text, so written bare the first field would
    // come back as "key".
    std::vector<std::string> markFirst = {"\xEF\xBB\xBFkey",
                                          "value"};  // a table that starts with it keeps it
    EXPECT_EQ(ReadAll(FormatRecord(markFirst)), Records{markFirst});
    EXPECT_EQ(FormatField("plain"), "plain");
    EXPECT_EQ(QuoteField("say \"hi\""), "\"say \"\"hi\"\"\"");
}

}  // namespace
}  // namespace dialogue::csv
