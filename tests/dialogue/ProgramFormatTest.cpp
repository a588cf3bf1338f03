// The serialised program, the asset file and the string table.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "DialogueTestSupport.h"
#include "dialogue/csv/Csv.h"

namespace dialogue {
namespace {

std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(MARIVANE_TEST_DIR) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(ProgramFormat, TheGoldenSampleCompilesToTheCheckedInBytes) {
    std::string source = ReadFixture("golden/Golden_Sample.dlg");
    std::string expected = ReadFixture("golden/Golden_Sample.dlgc");
    ASSERT_FALSE(source.empty());
    std::vector<Diagnostic> diagnostics;
    std::optional<CompiledProgramAsset> asset =
        CompileToAsset({{"golden/Golden_Sample.dlg", source}}, QuoteRule::Exact, &diagnostics);
    ASSERT_TRUE(asset) << (diagnostics.empty() ? "" : diagnostics[0].ToString());
    EXPECT_EQ(WriteAsset(*asset), expected);
}

TEST(ProgramFormat, ReadingAndWritingAgain) {
    std::optional<CompiledProgramAsset> asset = ReadAsset(ReadFixture("golden/Golden_Sample.dlgc"), nullptr);
    ASSERT_TRUE(asset);
    std::string error;
    std::optional<Program> program = ParseProgram(asset->programBytes, &error);
    ASSERT_TRUE(program) << error;
    EXPECT_EQ(SerializeProgram(*program), asset->programBytes);
    EXPECT_EQ(WriteAsset(*asset), ReadFixture("golden/Golden_Sample.dlgc"));
    EXPECT_EQ(program->declarations[1], (Declaration{"$limit", Value(5)}));

    CompiledProgramAsset bare{asset->programBytes, std::nullopt};
    EXPECT_EQ(ReadAsset(WriteAsset(bare), nullptr), bare);
}

TEST(ProgramFormat, AnythingElseIsNotAnAsset) {
    for (const char* bytes : {"", "title: Start\n---\n===\n", "[]", R"({"program":{"format":"other"}})",
                              R"({"program":{"format":"dlgprog"},"stringTable":3})"}) {
        std::string error;
        EXPECT_FALSE(ReadAsset(bytes, &error)) << bytes;
        EXPECT_FALSE(error.empty());
    }
}

TEST(ProgramFormat, ParsingChecksEverythingItReads) {
    auto program = [](const std::string& nodes, const std::string& declarations = "[]") {
        return R"({"format":"dlgprog","version":1,"declarations":)" + declarations + R"(,"nodes":[)" + nodes +
               "]}";
    };
    auto node = [](const std::string& code, const std::string& labels, const std::string& lines) {
        return R"({"name":"A","tags":[],"labels":)" + labels + R"(,"code":[)" + code + R"(],"lines":[)" +
               lines + "]}";
    };
    struct Case {
        std::string bytes;
        const char* error;
    } cases[] = {
        {"{", "the program is not valid JSON"},
        {R"({"format":"dlgprog","version":2})", "unsupported program version"},
        {R"({"format":"dlg","version":1})", "not a compiled dialogue program"},
        {program("", "{}"), "\"declarations\" is not a list"},
        {program("", R"([["$x",[1]]])"), "declaration $x has no plain value"},
        {program("", R"([["$x",1],["$x",2]])"), "$x is declared twice"},
        {program("", R"([["$x"]])"), "a declaration is not a [name, value] pair"},
        {program(node(R"(["Stop"])", "[]", "1") + "," + node(R"(["Stop"])", "[]", "1")),
         "node A appears twice"},
        {program(R"({"name":"bad name","tags":[],"labels":[],"code":[],"lines":[]})"),
         "a node has no valid name"},
        {program(node(R"(["Fly"])", "[]", "1")), "node A, instruction 0: unknown opcode Fly"},
        {program(node(R"(["Stop",1])", "[]", "1")),
         "node A, instruction 0: Stop has the wrong number of operands"},
        {program(node(R"(["JumpTo","L9"],["Stop"])", R"([["L0",1]])", "1,1")),
         "node A, instruction 0: JumpTo names an unknown label L9"},
        {program(node(R"(["Stop"])", R"([["L0",1]])", "1")), "node A: label L0 points outside the code"},
        {program(node(R"(["Stop"])", R"([["L0",0],["L0",0]])", "1")), "node A: label L0 appears twice"},
        {program(node(R"(["Stop"])", R"({"L0":0})", "1")), "node A: \"labels\" is not a list"},
        {program(node(R"(["Stop"])", "[]", "")), "node A: \"lines\" does not match the code"},
        {program(node(R"(["RunLine","x",-1])", "[]", "1")),
         "node A, instruction 0: RunLine: expects a count"},
        {program(node(R"(["RunLine",7,0])", "[]", "1")), "node A, instruction 0: RunLine: expects a text"},
        {program(node(R"(["Op","Pow"])", "[]", "1")), "node A, instruction 0: Op: expects an operator name"},
        {program(node(R"(["PushNumber",1e300])", "[]", "1")),
         "node A, instruction 0: PushNumber: expects a finite number"},
        {program(node(R"(["PushFlag","yes"])", "[]", "1")),
         "node A, instruction 0: PushFlag: expects a flag"},
        {program(node(R"(["RunLine","x",0,[1]])", "[]", "1")),
         "node A, instruction 0: RunLine: expects a list of tags"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseProgram(c.bytes, &error)) << c.bytes;
        EXPECT_EQ(error, c.error) << c.bytes;
    }
}

TEST(StringTable, DownloadedScriptsTurnQuotesIntoPairsOfSingleQuotesExceptAfterCommandMarks) {
    std::vector<StringTableEntry> entries = {
        {"line:a", "Ann: She said \"go\"", "", "N", 3},
        {"line:b", "<<say \"x\">>", "", "N", 4},
        {"line:c", "-> \"quoted\", too", "", "N", 5},
        {"odd,id", "plain", "", "N", 6},
    };
    std::string csv = WriteStringTableCsv(entries, QuoteRule::DownloadedScript);
    EXPECT_EQ(csv,
              "id,text,file,node,lineNumber\n"
              "line:a,\"Ann: She said ''go''\",,N,3\n"
              "line:b,\"<<say \"\"x\"\">>\",,N,4\n"
              "line:c,\"-> \"\"quoted\"\", too\",,N,5\n"
              "\"odd,id\",\"plain\",,N,6\n");
    // The kept quotes are doubled, so the table reads back: nothing after them is lost.
    auto rows = ReadStringTableCsv(csv, nullptr);
    ASSERT_TRUE(rows);
    EXPECT_EQ(*rows, (std::vector<std::pair<std::string, std::string>>{{"line:a", "Ann: She said ''go''"},
                                                                       {"line:b", "<<say \"x\">>"},
                                                                       {"line:c", "-> \"quoted\", too"},
                                                                       {"odd,id", "plain"}}));
    EXPECT_EQ(ReadStringTableCsv(WriteStringTableCsv(entries, QuoteRule::Exact), nullptr)->front().second,
              "Ann: She said \"go\"");
}

TEST(StringTable, ReadingFailsOnTablesThatCannotBeTrusted) {
    struct Case {
        const char* csv;
        const char* error;
    } cases[] = {
        {"id,words\nx,y\n", "string table: the header lacks \"id\" or \"text\""},
        {"id,text\nx,1\nx,2\n", "string table: line id x appears twice"},
        {"id,text\n,orphan\n", "string table: row 1 has no id"},
        {"text,id\nlonely\n", "string table: row 1 has too few fields"},
        {"id,text\nx,\"open\n", "string table: line 2: a quoted field is not closed"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ReadStringTableCsv(c.csv, &error)) << c.csv;
        EXPECT_EQ(error, c.error);
    }
    EXPECT_EQ(ReadStringTableCsv("text,id\nT,x\n\n", nullptr)->size(), 1u);  // blank line skipped
}

TEST(StringTable, ADownloadedScriptCompilesAsTheDeviceDoes) {
    std::optional<CompiledProgramAsset> asset =
        CompileDownloadedScript("title: S01_E002\n---\nAnn: \"Hi\"\n-> \"Yes\"\n===\n", nullptr);
    ASSERT_TRUE(asset && asset->baseStringTableCsv);
    EXPECT_EQ(*asset->baseStringTableCsv,
              "id,text,file,node,lineNumber\n"
              "line:-S01_E002-0,\"Ann: ''Hi''\",,S01_E002,3\n"
              "line:-S01_E002-1,\"''Yes''\",,S01_E002,4\n");
    std::optional<CompiledProgramAsset> silent =
        CompileDownloadedScript("title: A\n---\n<<stop>>\n===\n", nullptr);
    ASSERT_TRUE(silent);
    EXPECT_FALSE(silent->baseStringTableCsv);
    std::vector<Diagnostic> diagnostics;
    EXPECT_FALSE(CompileDownloadedScript("title: A\n---\n<<if $x>>\n===\n", &diagnostics));
    EXPECT_EQ(diagnostics.size(), 1u);
}

}  // namespace
}  // namespace dialogue
