// The asset file: its checked-in golden bytes, what the reader refuses, and the string table.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <sstream>

#include "DialogueTestSupport.h"

namespace dialogue {
namespace {

// Binary mode keeps every byte, line ends included, which the byte comparisons rely on. A file
// that can't be opened gives an empty string and no error, so callers that need the file must
// check for that.
std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(MARIVANE_TEST_DIR) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::pair<std::string, std::string>> RowsOf(const StringTable& table) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (size_t i = 0; i < table.Size(); ++i) rows.emplace_back(table[i].id, table[i].text);
    return rows;
}

// Uses EXPECT because gtest's ASSERT macros need a function that returns void. After a failed
// compile the caller gets an asset without a program, and the first diagnostic is in the test
// output.
CompiledProgramAsset GoldenFromSource() {
    std::vector<Diagnostic> diagnostics;
    std::optional<CompiledProgramAsset> asset =
        CompileToAsset({{"golden/Golden_Sample.dlg", ReadFixture("golden/Golden_Sample.dlg")}},
                       QuoteRule::Exact, &diagnostics);
    EXPECT_TRUE(asset) << (diagnostics.empty() ? "" : diagnostics[0].ToString());
    return asset.value_or(CompiledProgramAsset{});
}

TEST(ProgramFormat, TheGoldenSampleCompilesToTheCheckedInBytes) {
    // A missing source file reads as empty text, so this stops the test before a confusing
    // comparison of bytes.
    ASSERT_FALSE(ReadFixture("golden/Golden_Sample.dlg").empty());
    EXPECT_EQ(WriteAsset(GoldenFromSource()), ReadFixture("golden/Golden_Sample.dlgc"));
}

TEST(ProgramFormat, ReadingAndWritingAgain) {
    std::string golden = ReadFixture("golden/Golden_Sample.dlgc");
    std::string error;
    std::optional<CompiledProgramAsset> asset = ReadAsset(golden, &error);
    ASSERT_TRUE(asset) << error;
    // The two assets were built separately and share no objects, so this equality has to compare
    // contents, not pointers.
    EXPECT_EQ(*asset, GoldenFromSource());
    EXPECT_EQ(WriteAsset(*asset), golden);
    EXPECT_EQ(asset->program->declarations[1], (Declaration{"$limit", Value(5)}));
    ASSERT_TRUE(asset->baseStringTable);
    EXPECT_EQ((*asset->baseStringTable)[1].text, "me_happy: She said \"hi\" and left.");

    // An asset may lack a string table. The null must survive the round trip as null and not come
    // back as an empty table.
    CompiledProgramAsset bare{asset->program, nullptr};
    EXPECT_EQ(ReadAsset(WriteAsset(bare), nullptr), bare);
}

TEST(ProgramFormat, EachTextIsStoredOnce) {
    // The line id is both an operand of its RunLine and the key of its row.
    std::string bytes = WriteAsset(testing::CompileOrFail("title: Start\n---\nHi #line:only_once\n===\n"));
    // The two searches meet at one offset when the text occurs once; a second copy would move
    // rfind further on.
    EXPECT_EQ(bytes.find("only_once"), bytes.rfind("only_once"));
}

// Foreign data gets one fixed message. The first five bytes of the magic count as foreign too, not
// as an asset that ends too early.
TEST(ProgramFormat, AnythingElseIsNotAnAsset) {
    for (std::string_view bytes : {std::string_view(""), std::string_view("title: Start\n---\n===\n"),
                                   std::string_view("[]"), kAssetMagic.substr(0, 5)}) {
        std::string error;
        EXPECT_FALSE(ReadAsset(bytes, &error)) << bytes;
        EXPECT_EQ(error, "not a compiled dialogue program");
    }
}

TEST(ProgramFormat, OtherVersionsAreRefusedByNumber) {
    std::string error;
    // The JSON text of version 1, as assets were written before.
    EXPECT_FALSE(
        ReadAsset(R"({"program":{"format":"dlgprog","version":1,"declarations":[],"nodes":[]}})", &error));
    EXPECT_EQ(error, "unsupported program version 1; compile the script again");
    std::string newer = ReadFixture("golden/Golden_Sample.dlgc");
    // The version byte comes straight after the magic. Only that byte changes here, so the refusal
    // must come from the number alone, with the rest of the file intact.
    newer[kAssetMagic.size()] = 3;
    EXPECT_FALSE(ReadAsset(newer, &error));
    EXPECT_EQ(error, "unsupported program version 3; compile the script again");
}

TEST(ProgramFormat, EveryCutOfTheGoldenAssetIsRefused) {
    std::string golden = ReadFixture("golden/Golden_Sample.dlgc");
    ASSERT_TRUE(ReadAsset(golden, nullptr));
    // Sizes run from 0 to one byte short of the whole file, so each proper prefix is tried. Each
    // must fail with a message of its own, not just return nothing.
    for (size_t size = 0; size < golden.size(); ++size) {
        std::string error;
        EXPECT_FALSE(ReadAsset(std::string_view(golden).substr(0, size), &error)) << size;
        EXPECT_FALSE(error.empty()) << size;
    }
    std::string error;
    // The opposite of a cut: a complete asset followed by a single zero byte is refused as well.
    EXPECT_FALSE(ReadAsset(golden + '\0', &error));
    EXPECT_EQ(error, "the asset goes on after its end");
}

// One node "A" that jumps to its label and stops; each case breaks one thing in it.
CompiledProgramAsset SmallAsset() {
    Program program;
    Node node;
    node.name = "A";
    // Label targets are indexes into the code. With two instructions, 1 is the last one inside,
    // which is why the case that sets L1 to 2 is refused.
    node.labels = {{"L0", 1}};
    Instruction jump;
    jump.opcode = Opcode::JumpTo;
    jump.text = "L0";
    // A default Instruction is a Stop, so the jump at index 0 leads to the stop at index 1.
    node.code = {jump, Instruction{}};
    // One source line for each instruction, in the same order; keep the two lists the same length
    // when adding code.
    node.sourceLines = {3, 4};
    program.nodes = {node};
    program.declarations = {{"$x", Value(1)}};
    std::vector<StringTableEntry> entries = {{"line:a", "Hello", "", "A", 3}};
    return {std::make_shared<const Program>(program),
            std::make_shared<const StringTable>(entries, QuoteRule::Exact)};
}

// Each case damages one thing in an otherwise good asset. The writer and the StringTable
// constructor let the damage through, so the bytes really contain it and the reader has to find
// it.
TEST(ProgramFormat, ReadingChecksEverythingItReads) {
    struct Case {
        std::function<void(Program&, std::vector<StringTableEntry>&)> change;
        const char* error;
    } cases[] = {
        {[](Program& p, auto&) { p.nodes.push_back(p.nodes[0]); }, "node A appears twice"},
        {[](Program& p, auto&) { p.nodes[0].name = "bad name"; }, "a node has no valid name"},
        {[](Program& p, auto&) { p.nodes[0].code[0].text = "L9"; },
         "node A, instruction 0: JumpTo names an unknown label L9"},
        {[](Program& p, auto&) {
             // ShowOptions carries a label in its text just as JumpTo does, so both need the label
             // check, and the message must name the right opcode.
             p.nodes[0].code[0].opcode = Opcode::ShowOptions;
             p.nodes[0].code[0].text = "L9";
         },
         "node A, instruction 0: ShowOptions names an unknown label L9"},
        {[](Program& p, auto&) { p.nodes[0].labels["L1"] = 2; }, "node A: label L1 points outside the code"},
        {[](Program& p, auto&) { p.nodes[0].sourceLines[1] = -1; },
         "node A: a source line is not a line number"},
        {[](Program& p, auto&) {
             p.nodes[0].code[0] = Instruction{Opcode::RunLine, "line:a"};
             // 65536 is one more than the largest 16-bit value, and the reader doesn't take it as
             // a count.
             p.nodes[0].code[0].count = 65536;
         },
         "node A, instruction 0: RunLine: expects a count"},
        {[](Program& p, auto&) {
             p.nodes[0].code[0] = Instruction{Opcode::PushNumber};
             p.nodes[0].code[0].number = std::numeric_limits<float>::infinity();
         },
         "node A, instruction 0: PushNumber: expects a finite number"},
        {[](Program& p, auto&) {
             p.nodes[0].code[0] = Instruction{Opcode::Op};
             // The size of the operator list is the first value past its end, so the case stays
             // out of range when operators are added.
             p.nodes[0].code[0].op = static_cast<Operator>(kOperators.size());
         },
         "node A, instruction 0: Op: expects an operator"},
        {[](Program& p, auto&) {
             // The value differs from the first declaration of $x on purpose: the name alone makes
             // it a duplicate.
             p.declarations.push_back({"$x", Value(2)});
         },
         "$x is declared twice"},
        {[](Program& p, auto&) { p.declarations[0].value = std::numeric_limits<float>::quiet_NaN(); },
         "declaration $x has no plain value"},
        {[](Program&, auto& rows) { rows.push_back(rows[0]); }, "string table: line id line:a appears twice"},
        {[](Program&, auto& rows) { rows[0].id.clear(); }, "string table: row 1 has no id"},
    };
    for (const Case& c : cases) {
        CompiledProgramAsset small = SmallAsset();
        // The program inside the asset is const and shared, so the case changes a copy.
        Program program = *small.program;
        // Must repeat the row in SmallAsset, since the cases that touch rows, and the RunLine
        // case, count on line:a being there.
        std::vector<StringTableEntry> rows = {{"line:a", "Hello", "", "A", 3}};
        c.change(program, rows);
        std::string bytes = WriteAsset({std::make_shared<const Program>(program),
                                        std::make_shared<const StringTable>(rows, QuoteRule::Exact)});
        std::string error;
        EXPECT_FALSE(ReadAsset(bytes, &error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
    // The undamaged asset reads back, which shows that each refusal above comes from the one
    // change its case made.
    EXPECT_TRUE(ReadAsset(WriteAsset(SmallAsset()), nullptr));
}

TEST(ProgramFormat, BrokenBytesAreRefused) {
    // A lone node "A" that stops: magic, version, pool {"A"}, no declarations, one node, no
    // table. Its bytes sit at fixed places.
    Program program;
    program.nodes.push_back(Node{"A", {}, {}, {Instruction{}}, {1}});
    const std::string bytes = WriteAsset({std::make_shared<const Program>(program), nullptr});
    // Each offset builds on the last. After the magic and one version byte, pool is the text
    // count, pool + 1 the length of "A" and text the letter itself. The next byte is the
    // declaration count, so nodes is text + 2, and the node's name index follows it.
    const size_t pool = kAssetMagic.size() + 1, text = pool + 2, nodes = text + 2, name = nodes + 1;
    ASSERT_EQ(bytes.substr(text, 1), "A");
    ASSERT_EQ(bytes.size(), name + 7);  // name, tags, size, labels, Stop, line, table
    // Each case overwrites one byte, so the size never changes. The pool has a single text at
    // index 0, which makes a name index of 1 the first one outside. The opcode case uses the first
    // number past the known opcodes; its message spells out 18, so adding an opcode means changing
    // that text too.
    struct Case {
        size_t at;
        char byte;
        const char* error;
    } cases[] = {
        {pool, 9, "the text pool is larger than the asset"},
        {pool + 1, 40, "the text pool is larger than the asset"},
        {text, '\xFF', "text 0 of the pool is not valid UTF-8"},
        {nodes, 100, "the asset ends too early"},
        {name, 1, "a text index points outside the pool"},
        {name + 6, '\x80', "the asset ends too early"},  // a varint that never ends
        {name + 4, static_cast<char>(kOpcodes.size()), "node A, instruction 0: unknown opcode 18"},
    };
    for (const Case& c : cases) {
        std::string broken = bytes;
        broken[c.at] = c.byte;
        std::string error;
        EXPECT_FALSE(ReadAsset(broken, &error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

TEST(ProgramFormat, EachTextMustBeUtf8OnItsOwn) {
    // Pool {"A", "é"}; moving one byte of "é" into the first text keeps the block valid.
    Program program;
    program.nodes.push_back(Node{"A", {"\xC3\xA9"}, {}, {Instruction{}}, {1}});
    std::string bytes = WriteAsset({std::make_shared<const Program>(program), nullptr});
    // Skips the version byte and the text count, and so lands on the first of the two length
    // bytes.
    const size_t lengths = kAssetMagic.size() + 2;
    ASSERT_EQ(bytes.substr(lengths, 5), "\x01\x02\x41\xC3\xA9");  // lengths 1 and 2, "A", "é"
    ASSERT_TRUE(ReadAsset(bytes, nullptr));
    // The lengths 1 and 2 become 2 and 1. Their sum is still 3, so the pool ends where it did and
    // its bytes as one block are valid UTF-8. But the first text is now 41 C3, a lead byte without
    // its second half, so only a check of each text by itself finds the fault.
    bytes[lengths] = 2;
    bytes[lengths + 1] = 1;
    std::string error;
    EXPECT_FALSE(ReadAsset(bytes, &error));
    EXPECT_EQ(error, "text 0 of the pool is not valid UTF-8");
}

TEST(StringTable, DownloadedScriptsTurnQuotesIntoPairsOfSingleQuotesExceptAfterCommandMarks) {
    std::vector<StringTableEntry> entries = {
        {"line:a", "Ann: She said \"go\"", "", "N", 3},
        {"line:b", "<<say \"x\">>", "", "N", 4},
        {"line:c", "-> \"quoted\", too", "", "N", 5},
        {"odd,id", "plain", "", "N", 6},
    };
    // In line:a each double quote becomes two single quotes, so "go" turns into ''go''. The rows
    // with << or -> in front of their quotes come out as they went in.
    EXPECT_EQ(RowsOf(StringTable(entries, QuoteRule::DownloadedScript)),
              (std::vector<std::pair<std::string, std::string>>{{"line:a", "Ann: She said ''go''"},
                                                                {"line:b", "<<say \"x\">>"},
                                                                {"line:c", "-> \"quoted\", too"},
                                                                {"odd,id", "plain"}}));
    // The same entries under the Exact rule still have their double quotes, so building the first
    // table did not alter them.
    EXPECT_EQ(StringTable(entries, QuoteRule::Exact)[0].text, "Ann: She said \"go\"");
}

TEST(StringTable, ADownloadedScriptCompilesAsTheDeviceDoes) {
    std::optional<CompiledProgramAsset> asset =
        CompileDownloadedScript("title: S01_E002\n---\nAnn: \"Hi\"\n-> \"Yes\"\n===\n", nullptr);
    ASSERT_TRUE(asset && asset->baseStringTable);
    // Lines without an id of their own get one from the node name and a number counting from 0.
    // The option's row holds its text without the arrow, and its quotes are turned, unlike those
    // in line:c above, where the arrow is part of the text.
    EXPECT_EQ(RowsOf(*asset->baseStringTable), (std::vector<std::pair<std::string, std::string>>{
                                                   {"line:-S01_E002-0", "Ann: ''Hi''"},
                                                   {"line:-S01_E002-1", "''Yes''"},
                                               }));
    std::optional<CompiledProgramAsset> silent =
        CompileDownloadedScript("title: A\n---\n<<stop>>\n===\n", nullptr);
    ASSERT_TRUE(silent);
    // A script with commands but no text gets a null table, so users of an asset must test the
    // pointer before reading rows.
    EXPECT_FALSE(silent->baseStringTable);
    std::vector<Diagnostic> diagnostics;
    // The if is never closed, so there is no asset, and the fault is reported just once.
    EXPECT_FALSE(CompileDownloadedScript("title: A\n---\n<<if $x>>\n===\n", &diagnostics));
    EXPECT_EQ(diagnostics.size(), 1u);
}

}  // namespace
}  // namespace dialogue
