// Every compile error, with the code and line it must be reported at.
#include <gtest/gtest.h>

#include "dialogue/compiler/Compiler.h"

namespace dialogue {
namespace {

// The source is a node body or a whole file, depending on the test. The line counts from 1 in the
// text that is compiled, so for a body it includes the two lines Wrap puts in front.
struct ErrorCase {
    const char* source;
    const char* code;
    int line;
};

// Bodies are wrapped in a node "Start" whose body begins on line 3.
std::string Wrap(const char* body) {
    // The closing mark is added with no newline of its own, so a body must end in one or its last
    // line would run into the mark.
    return std::string("title: Start\n---\n") + body + "===\n";
}

// The compilation fails, and its first error (in line order) has the code and line expected.
void ExpectFirstError(const std::string& source, const ErrorCase& c) {
    // An error must also leave no program. The check for an empty list has to be an ASSERT, as
    // front() needs an element; it leaves just this helper, so the caller's loop goes on to the
    // next case.
    CompileResult result = Compile(source, "e.dlg");
    EXPECT_FALSE(result.program) << c.source;
    ASSERT_FALSE(result.diagnostics.empty()) << c.source;
    const Diagnostic& first = result.diagnostics.front();
    EXPECT_EQ(CodeOf(first.code), c.code) << c.source << first.ToString();
    EXPECT_EQ(first.line, c.line) << c.source << first.ToString();
    EXPECT_EQ(first.file, "e.dlg");
}

TEST(CompileErrors, BodyErrorsNameTheirCodeAndLine) {
    const ErrorCase cases[] = {
        {"Hi\n<<scene beach\n", "DLG007", 4},
        {"<<set $x to \"open>>\n", "DLG008", 3},
        {"Hello {$name\n", "DLG009", 3},
        {"<<if $x>>\nA\n", "DLG010", 3},
        {"A\n<<endif>>\n", "DLG010", 4},
        {"<<if $a>>\n<<else>>\n<<elseif $b>>\n<<endif>>\n", "DLG010", 5},
        {"-> A\n    <<if $x>>\n    B\n-> C\n    <<endif>>\n", "DLG010", 4},
        {"<<set $x to 1 +>>\n", "DLG011", 3},
        {"<<if $x = 1>>\n<<endif>>\n", "DLG011", 3},
        {"Hi {unknown}\n", "DLG011", 3},
        {"<<set $x to f(1,>>\n", "DLG011", 3},
        {"-> A\n[[B]]\n", "DLG012", 4},
        {"A #line:x\nB #line:x\n", "DLG013", 4},
        {"<<jump>>\n", "DLG014", 3},
        {"-> A\n        deep\n    shallow\n", "DLG015", 5},
        {"<<set x to 1>>\n", "DLG016", 3},
        {"<<set $x 1>>\n", "DLG016", 3},
        {"<<stop now>>\n", "DLG016", 3},
        {"<<jump Not A Node>>\n", "DLG016", 3},
        {"<<call 1 + 2>>\n", "DLG016", 3},
        {"Hi <<after>>\n", "DLG016", 3},
        {"<<cmd>> trailing\n", "DLG016", 3},
        {"<<>>\n", "DLG016", 3},
        {"<<declare $x = $y>>\n", "DLG017", 3},
        {"<<declare $x += 1>>\n", "DLG017", 3},
        {"<<declare $x = 1>>\n<<declare $x = 2>>\n", "DLG017", 4},
        {"Hi #tag word\n", "DLG018", 3},
        {"Hi #line:\n", "DLG018", 3},
        {"[[Go|Bad Name]]\n", "DLG019", 3},
        {"[[Go|Next\n", "DLG019", 3},
        {"#only-a-tag\n", "DLG020", 3},
        {"-> // nothing\n", "DLG020", 3},
    };
    // The wrapped text is compiled, but a failure message prints the bare body from the case.
    for (const ErrorCase& c : cases) ExpectFirstError(Wrap(c.source), c);
}

TEST(CompileErrors, FileErrorsNameTheirCodeAndLine) {
    const ErrorCase cases[] = {
        {"title: A\n---\nok\n===\n\xC3(\n", "DLG001", 5},
        {"title: A\n---\n\xED\xA0\x80\n===\n", "DLG001", 3},  // an encoded surrogate
        {"not a header\n---\n===\n", "DLG002", 1},
        {"tags: x\n---\nHi\n===\n", "DLG003", 1},
        {"title:\n---\n===\n", "DLG003", 1},
        {"title: Bad Name\n---\n===\n", "DLG004", 1},
        {"title: A\n---\n===\ntitle: A\n---\n===\n", "DLG005", 4},
        {"title: A\n---\nHi\n", "DLG006", 1},
        {"\n\ntitle: A\n", "DLG006", 3},
    };
    for (const ErrorCase& c : cases) ExpectFirstError(c.source, c);
}

TEST(CompileErrors, DeepNestingFailsInsteadOfExhaustingTheStack) {
    std::string body;
    for (int i = 0; i < 100000; ++i) body += "<<if true>>\n";
    CompileResult result = Compile(Wrap(body.c_str()), "e.dlg");
    ASSERT_FALSE(result.diagnostics.empty());
    EXPECT_EQ(result.diagnostics.front().ToString(),
              "e.dlg:67: DLG016 bad statement: blocks are nested too deeply");
}

TEST(CompileErrors, TitlesAndLineIdsMustBeUniqueAcrossFiles) {
    // Each file would compile alone. The clash shows only together, and it is reported in the
    // later file, at that file's own line.
    CompileResult result = Compile(
        {{"a.dlg", "title: A\n---\nHi #line:x\n===\n"}, {"b.dlg", "title: A\n---\nHo #line:x\n===\n"}});
    ASSERT_EQ(result.diagnostics.size(), 2u);
    EXPECT_EQ(result.diagnostics[0].ToString(), "b.dlg:1: DLG005 the title 'A' is already used");
    EXPECT_EQ(result.diagnostics[1].ToString(), "b.dlg:3: DLG013 the line id 'line:x' is already used");
}

TEST(CompileErrors, ADownloadedScriptNamesNoFile) {
    // With no file name given, the message says "script" where the name would stand.
    CompileResult result = Compile("title: A\n---\n<<jump>>\n===\n");
    ASSERT_EQ(result.diagnostics.size(), 1u);
    EXPECT_EQ(result.diagnostics[0].ToString(), "script:3: DLG014 jump needs a node name");
}

}  // namespace
}  // namespace dialogue
