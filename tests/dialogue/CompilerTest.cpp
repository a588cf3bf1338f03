// Golden tests of the compiler: small sources and the instructions, labels and string-table
// rows they must give.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "DialogueTestSupport.h"

namespace dialogue {
namespace {

using Json = nlohmann::ordered_json;

// Holds the results as text, so that a failed comparison prints readable listings.
struct Compiled {
    std::vector<std::string> code;  // each instruction as a JSON list: its name, then its operands
    std::string labels;             // [[label, index]...] in index order
    std::vector<StringTableEntry> rows;
};

std::string Listing(const Instruction& instruction) {
    Json out = Json::array({NameOf(instruction.opcode)});
    // The operand table decides what is listed and in which order, so the expected strings in the
    // tests follow it: a RunLine reads as its id, its count of inline values, then its tags.
    for (Operand operand : OperandsOf(instruction.opcode)) {
        switch (operand) {
            case Operand::Text:
                // An empty fallback label reads as "none".
                if (instruction.opcode == Opcode::ShowOptions && instruction.text.empty()) {
                    // Gives a JSON null, which sets a ShowOptions without a label apart from one
                    // that names a label.
                    out.push_back(nullptr);
                } else {
                    out.push_back(instruction.text);
                }
                break;
            case Operand::Destination:
                out.push_back(instruction.destination);
                break;
            case Operand::Number:
                // Going through the formatted text gives the double nearest to what was written.
                // Since it is a double, whole numbers print with a fraction, as in 1.0.
                out.push_back(std::stod(FormatNumber(instruction.number)));  // 0.1, not 0.100000001
                break;
            case Operand::Count:
                out.push_back(instruction.count);
                break;
            case Operand::Flag:
                out.push_back(instruction.flag);
                break;
            case Operand::Op:
                out.push_back(NameOf(instruction.op));
                break;
            case Operand::Tags:
                // Left out when empty, so an untagged line lists as three elements, not four with
                // an empty list.
                if (!instruction.tags.empty()) out.push_back(instruction.tags);
                break;
        }
    }
    return out.dump();
}

std::string LabelListing(const Node& node) {
    // The index goes first in the pair so that sorting follows the code. Labels on the same index
    // then sort by name, which keeps listings stable: L0 comes before L2 when both are at 7.
    std::vector<std::pair<int, std::string>> byIndex;
    for (const auto& [label, index] : node.labels) byIndex.emplace_back(index, label);
    std::sort(byIndex.begin(), byIndex.end());
    Json out = Json::array();
    for (const auto& [index, label] : byIndex) out.push_back(Json::array({label, index}));
    return out.dump();
}

// The first node of a source compiled as "t.dlg", body wrapped in a Start node when asked.
Compiled CompileNode(const std::string& source, bool wrap = true) {
    CompileResult result = Compile(wrap ? "title: Start\n---\n" + source + "===\n" : source, "t.dlg");
    // Any diagnostic fails the test, so the sources used here must compile without a single one.
    // Without a program the result is empty, and there is no node to read.
    for (const Diagnostic& diagnostic : result.diagnostics) ADD_FAILURE() << diagnostic.ToString();
    if (!result.program) return {};
    const Node& node = result.program->nodes.at(0);
    Compiled compiled;
    for (const Instruction& instruction : node.code) compiled.code.push_back(Listing(instruction));
    compiled.labels = LabelListing(node);
    compiled.rows = result.stringTable;
    return compiled;
}

TEST(Compiler, LinesPushTheirInlineExpressionsThenRun) {
    // Each inline expression leaves one value, pushed in reading order, and the text keeps
    // numbered places for them. Here $name is {0} and 1 + 2 is {1}, so RunLine carries the count
    // 2. The sum stays as instructions and is not folded.
    Compiled c = CompileNode("Hi {$name}, you have {1 + 2} gems. #a #b\n");
    EXPECT_EQ(c.code, (std::vector<std::string>{
                          R"(["PushVariable","$name"])",
                          R"(["PushNumber",1.0])",
                          R"(["PushNumber",2.0])",
                          R"(["Op","Add"])",
                          R"(["RunLine","line:t-Start-0",2,["a","b"]])",
                          R"(["Stop"])",
                      }));
    EXPECT_EQ(
        c.rows,
        (std::vector<StringTableEntry>{{"line:t-Start-0", "Hi {0}, you have {1} gems.", "t", "Start", 3}}));
}

TEST(Compiler, LineIdsComeFromTagsOrCountTheUntaggedLines) {
    // Only untagged lines use up a number: A and C have ids of their own, so B is 0, D is 1 and E
    // is 2. Options count together with plain lines, and adding an untagged line shifts the ids
    // after it.
    Compiled c = CompileNode("A #line:first\nB\n-> C #line:third\n-> D\nE\n");
    std::vector<std::string> ids;
    for (const StringTableEntry& row : c.rows) ids.push_back(row.id + "@" + std::to_string(row.lineNumber));
    EXPECT_EQ(ids, (std::vector<std::string>{"line:first@3", "line:t-Start-0@4", "line:third@5",
                                             "line:t-Start-1@6", "line:t-Start-2@7"}));
}

TEST(Compiler, TextKeepsEscapedCharactersAndDropsTrailingComments) {
    // The raw string keeps the backslashes for the compiler to handle, and the newline that ends
    // the line is added outside it. The slashes inside the web address stay in the text, while
    // those after a space start the comment, which takes the # behind them along.
    Compiled c = CompileNode(R"(Price: \{5\} \# \\ \[x\] \<\< see http://x.y // a note #not-a-tag)"
                             "\n"
                             "Tagged #t // note\n");
    ASSERT_EQ(c.rows.size(), 2u);
    EXPECT_EQ(c.rows[0].text, R"(Price: {5} # \ [x] << see http://x.y)");
    // Index 1 is the second line because the escaped braces on the first push nothing, so that
    // line is a single RunLine.
    EXPECT_EQ(c.code[1], R"(["RunLine","line:t-Start-1",0,["t"]])");
}

TEST(Compiler, SetStoresAndDropsTheValueCompoundFormsReadFirst) {
    // StoreVariable leaves its value on the stack, hence a Pop after each one. The compound form
    // reads $x before pushing 0.1, as Subtract needs the old value as its left side. In the text
    // value, the escaped quotes and newline become real characters, which the JSON listing escapes
    // again.
    Compiled c = CompileNode("<<set $x to 1>>\n<<set $x = \"a \\\"b\\\"\\n\">>\n<<set $x -= 0.1>>\n");
    EXPECT_EQ(c.code, (std::vector<std::string>{
                          R"(["PushNumber",1.0])",
                          R"(["StoreVariable","$x"])",
                          R"(["Pop"])",
                          R"(["PushText","a \"b\"\n"])",
                          R"(["StoreVariable","$x"])",
                          R"(["Pop"])",
                          R"(["PushVariable","$x"])",
                          R"(["PushNumber",0.1])",
                          R"(["Op","Subtract"])",
                          R"(["StoreVariable","$x"])",
                          R"(["Pop"])",
                          R"(["Stop"])",
                      }));
}

TEST(Compiler, OperatorsBindByPrecedenceAndWordFormsMeanTheSame) {
    // The first expression groups as (not $a) or ($b and ($c == (1 + (2 * 3)))). Operands come
    // before their operator, so 1, 2 and 3 are pushed first, then Multiply and Add run. In the
    // second, "is" and "neq" give Equal and NotEqual, and both bind tighter than xor.
    Compiled c =
        CompileNode("<<set $r to not $a or $b and $c == 1 + 2 * 3>>\n<<set $r to $a is 1 xor $b neq 2>>\n");
    EXPECT_EQ(c.code, (std::vector<std::string>{
                          R"(["PushVariable","$a"])",
                          R"(["Op","Not"])",
                          R"(["PushVariable","$b"])",
                          R"(["PushVariable","$c"])",
                          R"(["PushNumber",1.0])",
                          R"(["PushNumber",2.0])",
                          R"(["PushNumber",3.0])",
                          R"(["Op","Multiply"])",
                          R"(["Op","Add"])",
                          R"(["Op","Equal"])",
                          R"(["Op","And"])",
                          R"(["Op","Or"])",
                          R"(["StoreVariable","$r"])",
                          R"(["Pop"])",
                          R"(["PushVariable","$a"])",
                          R"(["PushNumber",1.0])",
                          R"(["Op","Equal"])",
                          R"(["PushVariable","$b"])",
                          R"(["PushNumber",2.0])",
                          R"(["Op","NotEqual"])",
                          R"(["Op","Xor"])",
                          R"(["StoreVariable","$r"])",
                          R"(["Pop"])",
                          R"(["Stop"])",
                      }));
}

TEST(Compiler, IfChainsJumpPastTheOtherBranches) {
    // L0 is the shared end, L1 and L2 the starts of the next branches. When $a is false the jump
    // goes to index 4, which tests $b; when that is false too, it goes to 8, the else branch. Each
    // earlier branch ends in a jump to L0, while the last one simply runs on to it at 9.
    Compiled c = CompileNode("<<if $a>>\nA\n<<elseif $b>>\nB\n<<else>>\nC\n<<endif>>\n");
    EXPECT_EQ(c.code, (std::vector<std::string>{
                          R"(["PushVariable","$a"])",
                          R"(["JumpIfFalse","L1"])",
                          R"(["RunLine","line:t-Start-0",0])",
                          R"(["JumpTo","L0"])",
                          R"(["PushVariable","$b"])",
                          R"(["JumpIfFalse","L2"])",
                          R"(["RunLine","line:t-Start-1",0])",
                          R"(["JumpTo","L0"])",
                          R"(["RunLine","line:t-Start-2",0])",
                          R"(["Stop"])",
                      }));
    EXPECT_EQ(c.labels, R"([["L1",4],["L2",8],["L0",9]])");
}

TEST(Compiler, ALineConditionSkipsTheLine) {
    // The condition is written after the text but runs first, so a skipped line pushes no inline
    // value that nobody would take. The jump to 6 passes both the push of $n and the RunLine. The
    // condition's value is not in the count, which stays 1, and the tag still belongs to the line.
    Compiled c = CompileNode("Hello {$n} <<if $x gt 1>> #tag\n");
    EXPECT_EQ(c.code, (std::vector<std::string>{
                          R"(["PushVariable","$x"])",
                          R"(["PushNumber",1.0])",
                          R"(["Op","Greater"])",
                          R"(["JumpIfFalse","L0"])",
                          R"(["PushVariable","$n"])",
                          R"(["RunLine","line:t-Start-0",1,["tag"]])",
                          R"(["Stop"])",
                      }));
    EXPECT_EQ(c.labels, R"([["L0",6]])");
}

TEST(Compiler, ShortcutOptionsAddAllThenShowThenRunTheChosenBlock) {
    // Every option is added before any block runs. The ids follow the source, so "Good." inside
    // the first block takes 1 and "No" takes 2. A condition does not skip its option: its value is
    // pushed and the flag is true. "No" has no block, so its label L2 falls on the same index as
    // the end label L0, which is 7.
    Compiled c = CompileNode("-> Yes\n    Good.\n-> No <<if $x>>\nDone.\n");
    EXPECT_EQ(c.code, (std::vector<std::string>{
                          R"(["AddOption","line:t-Start-0","L1",0,false])",
                          R"(["PushVariable","$x"])",
                          R"(["AddOption","line:t-Start-2","L2",0,true])",
                          R"(["ShowOptions","L0"])",
                          R"(["Jump"])",
                          R"(["RunLine","line:t-Start-1",0])",
                          R"(["JumpTo","L0"])",
                          R"(["RunLine","line:t-Start-3",0])",
                          R"(["Stop"])",
                      }));
    EXPECT_EQ(c.labels, R"([["L1",5],["L0",7],["L2",7]])");
}

TEST(Compiler, ShortcutSetsNestByIndentation) {
    // The outer set takes L0 to L2 before its blocks are compiled, so the inner set starts at L3.
    // The inner end, L3 at 8, lands on the jump that closes A's block and so leads on to L0. C is
    // added second but has id 3, because ids follow the source and A's block comes before it.
    Compiled c = CompileNode("-> A\n\t-> B\n\t\tDeep\n-> C\n");
    EXPECT_EQ(c.code, (std::vector<std::string>{
                          R"(["AddOption","line:t-Start-0","L1",0,false])",
                          R"(["AddOption","line:t-Start-3","L2",0,false])",
                          R"(["ShowOptions","L0"])",
                          R"(["Jump"])",
                          R"(["AddOption","line:t-Start-1","L4",0,false])",
                          R"(["ShowOptions","L3"])",
                          R"(["Jump"])",
                          R"(["RunLine","line:t-Start-2",0])",
                          R"(["JumpTo","L0"])",
                          R"(["Stop"])",
                      }));
    EXPECT_EQ(c.labels, R"([["L1",4],["L4",7],["L3",8],["L0",9],["L2",9]])");
}

TEST(Compiler, NodeLinksAreAddedInPlaceAndShownAtTheEnd) {
    // Links name nodes where shortcut options name labels, so ShowOptions has no label and the
    // node ends in RunNode, not Stop. A link without a separate text shows the node's name.
    // Neither target exists in this source, and as CompileNode fails on any diagnostic, this also
    // shows that a missing target is no compile error.
    Compiled c = CompileNode("Pick.\n[[Go {$n} on|Next]]\n[[Next2]] <<if $y>> #t\n");
    EXPECT_EQ(c.code, (std::vector<std::string>{
                          R"(["RunLine","line:t-Start-0",0])",
                          R"(["PushVariable","$n"])",
                          R"(["AddOption","line:t-Start-1","Next",1,false])",
                          R"(["PushVariable","$y"])",
                          R"(["AddOption","line:t-Start-2","Next2",0,true,["t"]])",
                          R"(["ShowOptions",null])",
                          R"(["RunNode"])",
                      }));
    EXPECT_EQ(c.rows[1].text, "Go {0} on");
    EXPECT_EQ(c.rows[2].text, "Next2");
}

TEST(Compiler, CommandsPassVerbatimJumpsCallsAndStops) {
    // A command keeps its double space, quotes and braces, and {$x} is not evaluated. A call
    // pushes its arguments, gives their count and drops the result with Pop. Both kinds of jump
    // leave a node name on the stack for RunNode, whether it is worked out or written plainly. The
    // last Stop is the node's own ending, next to the one from the stop statement.
    Compiled c = CompileNode(
        "<<scene  beach {$x} \"q\">>\n<<call log(\"a\", 1)>>\n<<jump {\"N\" + $n}>>\n"
        "<<jump Other>>\n<<stop>>\n");
    EXPECT_EQ(c.code, (std::vector<std::string>{
                          R"(["RunCommand","scene  beach {$x} \"q\""])",
                          R"(["PushText","a"])",
                          R"(["PushNumber",1.0])",
                          R"(["Call","log",2])",
                          R"(["Pop"])",
                          R"(["PushText","N"])",
                          R"(["PushVariable","$n"])",
                          R"(["Op","Add"])",
                          R"(["RunNode"])",
                          R"(["PushText","Other"])",
                          R"(["RunNode"])",
                          R"(["Stop"])",
                          R"(["Stop"])",
                      }));
}

TEST(Compiler, DeclarationsFoldToTheirInitialValue) {
    // Calls Compile directly, since the declarations belong to the program and not to a node's
    // listing. The value -2 * 3 is worked out while compiling and kept as -6.
    CompileResult result =
        Compile("title: Start\n---\n<<declare $v = -2 * 3>>\n<<declare $name to \"Ann\">>\n===\n");
    ASSERT_TRUE(result.program);
    EXPECT_EQ(result.program->declarations,
              (std::vector<Declaration>{{"$v", Value(-6)}, {"$name", Value("Ann")}}));
    EXPECT_EQ(result.program->nodes[0].code.size(), 1u);  // only the final Stop
}

TEST(Compiler, ByteOrderMarkAndCrlfDoNotChangeTheProgram) {
    CompileResult plain = Compile("title: Start\ntags: a b\n---\nHi\n===\n", "t.dlg");
    // Same text as above but for the leading mark and the line ends. A carriage return left in
    // place would show up in the last tag or in the line's text, so programs and string tables are
    // both compared.
    CompileResult windows = Compile("\xEF\xBB\xBFtitle: Start\r\ntags: a b\r\n---\r\nHi\r\n===\r\n", "t.dlg");
    ASSERT_TRUE(plain.program && windows.program);
    EXPECT_EQ(*plain.program, *windows.program);
    EXPECT_EQ(plain.stringTable, windows.stringTable);
    EXPECT_EQ(plain.program->nodes[0].tags, (std::vector<std::string>{"a", "b"}));
}

TEST(Compiler, SeveralFilesMakeOneProgramWithTheirOwnStems) {
    // The stem is the file name without folder or extension, so dir/Episode.dlg gives "Episode".
    // Each node counts its lines from 0, and the rows of all files share one table in the order
    // the files were given.
    CompileResult result = Compile(
        {{"dir/Episode.dlg", "title: A\n---\nHi\n===\n"}, {"Module.dlg", "title: B\n---\nHo\n===\n"}});
    ASSERT_TRUE(result.program);
    ASSERT_EQ(result.program->nodes.size(), 2u);
    EXPECT_EQ(result.stringTable[0].id, "line:Episode-A-0");
    EXPECT_EQ(result.stringTable[1].id, "line:Module-B-0");
    EXPECT_EQ(result.stringTable[1].file, "Module");
    CompileResult download = Compile("title: A\n---\nHi\n===\n");
    // Without a file name the stem is empty and the id keeps both dashes.
    EXPECT_EQ(download.stringTable[0].id, "line:-A-0");
}

}  // namespace
}  // namespace dialogue
