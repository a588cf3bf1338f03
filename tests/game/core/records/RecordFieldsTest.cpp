/*
 * Checks how JSON text becomes typed structs and goes back, through tables that pair a member name
 * with a struct field. The FieldTable specialisations below must come before the tests that make
 * the library use them. ReadText starts from text, Read from parsed JSON, Write goes the other
 * way, and ReadMember takes one named member of an object that has no table. A read gives either a
 * value or an error text, so the tests look at success first and then at the value or the message.
 */
#include <gtest/gtest.h>

#include "game/core/records/RecordFields.h"

namespace {

using records::Json;

struct Part {
    std::string label;
    int count = 0;
};

// The defaults "default" and 7 differ from an empty value, so a test can tell a field that was
// left alone from one that was cleared.
struct Sample {
    std::string text = "default";
    int number = 7;
    std::int64_t stamp = 0;
    std::int32_t whole = 0;
    Json object;
    std::optional<std::vector<std::string>> list;
    std::optional<std::vector<std::string>> omitted;
    std::vector<Part> parts;
    nlohmann::ordered_map<std::string, Part> byName;
};

struct Lenient {
    std::string skin;
};

}  // namespace

template <>
struct records::FieldTable<Part> {
    static constexpr auto fields =
        std::tuple{records::Field("label", &Part::label), records::Field("count", &Part::count)};
};

// The order here is the order in which Write emits members, so moving an entry changes the exact
// text that the writing test expects.
template <>
struct records::FieldTable<Sample> {
    static constexpr auto fields = std::tuple{records::Field("text", &Sample::text),
                                              records::Field("number", &Sample::number),
                                              records::Field("stamp", &Sample::stamp),
                                              records::WholeNumber("whole", &Sample::whole),
                                              records::ObjectField("object", &Sample::object),
                                              records::Field("list", &Sample::list),
                                              records::OmittedWhenNone("omitted", &Sample::omitted),
                                              records::Field("parts", &Sample::parts),
                                              records::Field("byName", &Sample::byName)};
};

template <>
struct records::FieldTable<Lenient> {
    static constexpr auto fields = std::tuple{records::Field("skin", &Lenient::skin)};
    // With this flag a JSON value that is not an object, such as "x" or null, reads as a default
    // Lenient instead of failing.
    static constexpr bool nonObjectsReadAsDefaults = true;
};

namespace {

// A failed read is reported with its text and error but does not stop the test: the caller gets a
// default Sample and its own checks run on that.
Sample ReadSample(const char* text) {
    auto sample = records::ReadText<Sample>(text);
    EXPECT_TRUE(sample) << text << ": " << (sample ? "" : sample.error());
    return sample ? sample.value() : Sample();
}

TEST(RecordFieldsTest, AbsentAndNullMembersLeaveTheFieldAndUnknownOnesAreSkipped) {
    const Sample sample = ReadSample(R"({"text": null, "unknown": [1], "list": [], "parts": null})");
    EXPECT_EQ(sample.text, "default");
    EXPECT_EQ(sample.number, 7);
    EXPECT_TRUE(sample.list && sample.list->empty()) << "present, though empty";
    EXPECT_FALSE(sample.omitted);

    Sample start;
    start.text = "kept";
    const auto onto = records::Read(Json::parse(R"({"number": 1})"), start);
    ASSERT_TRUE(onto);
    EXPECT_EQ(onto.value().text, "kept");
    EXPECT_EQ(onto.value().number, 1);
}

TEST(RecordFieldsTest, FieldsConvertAsTheLibraryDoesButForWholeNumbersAndObjects) {
    // An ordinary number field takes the library's conversions, so 2.7 is cut to 2 and true
    // becomes 1. The whole-number field refuses even 1.0, as the failure cases show.
    EXPECT_EQ(ReadSample(R"({"number": 2.7})").number, 2);
    EXPECT_EQ(ReadSample(R"({"number": true})").number, 1);
    EXPECT_EQ(ReadSample(R"({"whole": -2147483648})").whole, -2147483648);
    EXPECT_EQ(ReadSample(R"({"whole": 2147483647})").whole, 2147483647);
    EXPECT_EQ(ReadSample(R"({"object": {"a": [1]}})").object, Json::parse(R"({"a": [1]})"));
    const Sample ordered = ReadSample(R"({"byName": {"b": {"count": 2}, "a": {}}})");
    ASSERT_EQ(ordered.byName.size(), 2u);
    EXPECT_EQ(ordered.byName.begin()->first, "b");  // file order
    EXPECT_EQ(ordered.byName.begin()->second.count, 2);
}

TEST(RecordFieldsTest, AMemberOfTheWrongKindFailsTheWholeRecordNamingIt) {
    const struct {
        const char* text;
        const char* named;  // in the failure's text
    } cases[] = {
        {R"({"text": 3})", "text"},
        {R"({"number": "3"})", "number"},
        {R"({"stamp": true})", "stamp"},  // an int64_t takes no flag
        {R"({"whole": 1.0})", "whole"},
        {R"({"whole": "1"})", "whole"},
        {R"({"whole": 2147483648})", "whole"},
        {R"({"whole": -2147483649})", "whole"},
        {R"({"object": []})", "object"},
        {R"({"list": "a"})", "list"},
        {R"({"parts": {}})", "parts"},
        {R"({"parts": [{"count": 1}, null]})", "parts: [1]"},  // an element is never skipped
        {R"({"parts": [{"label": 5}]})", "parts: [0]: label"},
        {R"({"byName": {"a": 3}})", "byName: a"},
        {R"([])", "not an object"},
        {R"({"text": )", "parse error"},
    };
    for (const auto& c : cases) {
        const auto sample = records::ReadText<Sample>(c.text);
        ASSERT_FALSE(sample) << c.text;
        // The error is searched for a fragment, so the wording around it may change, but the path
        // to a nested fault must stay: "parts: [0]: label" is the field, the element's index, then
        // the element's own field.
        EXPECT_NE(sample.error().find(c.named), std::string::npos) << c.text << " gave " << sample.error();
    }
}

TEST(RecordFieldsTest, WritingGivesTheMembersInTableOrderAndReadsBack) {
    Sample sample;
    sample.parts = {{"p", 1}};
    sample.byName.emplace("z", Part{"q", 2});
    sample.byName.emplace("a", Part{});
    const Json written = records::Write(sample);
    // An unset optional is written in two ways: list appears as null, while omitted, entered as
    // OmittedWhenNone, leaves no member at all. The untouched object field is also null.
    EXPECT_EQ(
        written.dump(),
        R"({"text":"default","number":7,"stamp":0,"whole":0,"object":null,"list":null,)"
        R"("parts":[{"label":"p","count":1}],"byName":{"z":{"label":"q","count":2},"a":{"label":"","count":0}}})");

    sample.omitted = std::vector<std::string>{"o"};
    sample.object = Json::object();
    const Json again = records::Write(sample);
    EXPECT_EQ(again["omitted"], Json::parse(R"(["o"])"));
    const auto read = records::Read<Sample>(again);
    ASSERT_TRUE(read);
    // Sample has no equality operator, so the round trip is judged by writing the record that was
    // read and comparing the two JSON trees.
    EXPECT_EQ(records::Write(read.value()), again);
}

TEST(RecordFieldsTest, ARecordThatTakesStrayValuesReadsThemAsItsDefaults) {
    using Skins = std::map<std::string, Lenient>;
    const auto read = records::ReadText<Skins>(R"({"a": "x", "b": null, "c": {"skin": "s"}})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read.value().at("a").skin, "");
    EXPECT_EQ(read.value().at("b").skin, "");
    EXPECT_EQ(read.value().at("c").skin, "s");
    // The flag forgives the value as a whole, not its members: inside a real object a wrong kind
    // still fails the read.
    EXPECT_FALSE(records::ReadText<Skins>(R"({"a": {"skin": 1}})"));
}

TEST(RecordFieldsTest, OneMemberOutsideATableIsNoneWhenAbsentOrNull) {
    const Json object = Json::parse(R"({"part": {"count": 3}, "empty": null, "bad": [1]})");
    const auto part = records::ReadMember<Part>(object, "part");
    // Two layers are tested: the read succeeded, and the optional inside it holds a Part. An
    // absent or null member succeeds too, but with an empty optional.
    ASSERT_TRUE(part && part.value());
    EXPECT_EQ(part.value()->count, 3);
    for (const char* none : {"empty", "missing"}) {
        const auto read = records::ReadMember<Part>(object, none);
        EXPECT_TRUE(read && !read.value()) << none;
    }
    const auto bad = records::ReadMember<Part>(object, "bad");
    ASSERT_FALSE(bad);
    EXPECT_NE(bad.error().find("bad"), std::string::npos);
}

}  // namespace
