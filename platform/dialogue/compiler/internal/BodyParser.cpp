/*
 * Turns the raw lines of one node into a tree of statements by recursive descent. The constructor
 * classifies the lines first; parsing then walks that list with one shared cursor, which blocks,
 * ifs and option sets move forward. Indentation decides which lines belong to an option, while an
 * if runs to its endif. Errors go to the shared Context and parsing carries on, so that one run
 * can report several. Line ids, string-table entries and declarations are recorded there too as
 * they are met.
 */
#include "dialogue/compiler/internal/BodyParser.h"

#include "dialogue/compiler/internal/Expressions.h"
#include "dialogue/compiler/internal/TextParser.h"

namespace dialogue::compiler {
namespace {

// Invalid marks a statement whose error was reported during classification. It stays in the list,
// so its indentation still counts, but it yields no statement.
enum class LineKind { Line, Shortcut, Link, Statement, Invalid };
enum class Keyword { None, If, ElseIf, Else, EndIf, Set, Jump, Stop, Declare, Call };

// Matches the whole word, case included. Anything else, such as "If" or "iffy", gives None and so
// becomes a command rather than an error.
Keyword KeywordOf(std::string_view word) {
    static constexpr std::pair<std::string_view, Keyword> kKeywords[] = {
        {"if", Keyword::If},       {"elseif", Keyword::ElseIf},   {"else", Keyword::Else},
        {"endif", Keyword::EndIf}, {"set", Keyword::Set},         {"jump", Keyword::Jump},
        {"stop", Keyword::Stop},   {"declare", Keyword::Declare}, {"call", Keyword::Call},
    };
    for (const auto& [name, keyword] : kKeywords) {
        if (name == word) return keyword;
    }
    return Keyword::None;
}

// One classified line. The views point into the node's source text, which must outlive the parser.
struct BodyLine {
    int number = 0;
    int indent = 0;
    LineKind kind = LineKind::Line;
    std::string_view content;  // the trimmed line; for a statement the inside of << >>
    Keyword keyword = Keyword::None;
    std::string_view rest;  // a statement's text after its keyword

    bool Is(Keyword k) const { return kind == LineKind::Statement && keyword == k; }
    // An elseif or else ends one branch and opens the next, so all three keywords stop the block
    // being parsed.
    bool ClosesBranch() const { return Is(Keyword::ElseIf) || Is(Keyword::Else) || Is(Keyword::EndIf); }
};

class BodyParser {
public:
    // The list is complete before parsing starts and isn't changed afterwards. The parse methods
    // rely on this: they hold references into it while nested calls move the cursor.
    BodyParser(const RawNode& node, Context& context) : node(node), context(context) {
        for (const SourceLine& line : node.body) Classify(line);
    }

    ParsedBody Parse() {
        ParsedBody body;
        // A parent indent of -1 lies left of every line, so this block runs to the end of the
        // node.
        body.statements = ParseBlockReportingStrays(-1);
        // Read after the body is parsed, because the flag is set when a link is met.
        body.hasLinks = hasLinks;
        return body;
    }

private:
    const RawNode& node;
    Context& context;
    std::vector<BodyLine> lines;
    // Index of the first line not yet consumed, shared by all the parse methods. A method that
    // loops must move it or stop, or parsing would not end.
    size_t next = 0;
    // Counts only the lines and options without an explicit id.
    int generatedIds = 0;
    bool hasLinks = false;
    bool hasShortcuts = false;
    bool mixReported = false;
    int depth = 0;  // ifs and option sets open around the current line
    // Set when the nesting limit is hit, to keep the enclosing ifs from each reporting a missing
    // endif.
    bool gaveUp = false;

    // Deeper nesting than any script needs would only grow the stack; give up on the node.
    static constexpr int kMaxDepth = 64;
    // With 64 blocks open, the next one is refused. Moving the cursor to the end makes every
    // enclosing loop finish, so the rest of the node is not parsed.
    bool TooDeep(int number) {
        if (depth < kMaxDepth) return false;
        context.Error(ErrorCode::BadStatement, number, "blocks are nested too deeply");
        next = lines.size();
        gaveUp = true;
        return true;
    }

    void Classify(const SourceLine& source) {
        BodyLine line;
        line.number = source.number;
        line.indent = IndentOf(source.text);
        line.content = Trim(source.text);
        // Blank lines and comments are dropped here, so their indentation can't end a block or
        // count as inconsistent.
        if (line.content.empty() || line.content.starts_with("//")) return;
        if (line.content.starts_with("<<")) {
            ClassifyStatement(line);
        } else if (line.content.starts_with("->")) {
            line.kind = LineKind::Shortcut;
            line.content.remove_prefix(2);
        } else if (line.content.starts_with("[[")) {
            line.kind = LineKind::Link;
        }
        lines.push_back(line);
    }

    // The line counts as Invalid until every check has passed, so each early return leaves it so.
    void ClassifyStatement(BodyLine& line) {
        line.kind = LineKind::Invalid;
        // The last >> closes the statement, so an earlier one, for example inside a quoted string,
        // stays part of it.
        size_t close = line.content.rfind(">>");
        if (close == std::string_view::npos || close < 2) {
            context.Error(ErrorCode::UnterminatedCommand, line.number);
            return;
        }
        // Only a comment may follow the closing >>; a line's text can't share the line with a
        // statement.
        std::string_view after = Trim(line.content.substr(close + 2));
        if (!after.empty() && !after.starts_with("//")) {
            context.Error(ErrorCode::BadStatement, line.number, "text after >>");
            return;
        }
        std::string_view inside = Trim(line.content.substr(2, close - 2));
        if (inside.empty()) {
            context.Error(ErrorCode::BadStatement, line.number, "empty command");
            return;
        }
        // The keyword also ends at an opening parenthesis, so "if($x > 1)" gives the keyword "if"
        // and the rest "($x > 1)".
        size_t wordEnd = 0;
        while (wordEnd < inside.size() && !IsBlank(inside[wordEnd]) && inside[wordEnd] != '(') ++wordEnd;
        line.kind = LineKind::Statement;
        line.content = inside;
        line.keyword = KeywordOf(inside.substr(0, wordEnd));
        line.rest = Trim(inside.substr(wordEnd));
    }

    // Wraps one of the statement structs in a Statement, whose variant takes on that type.
    template <typename T>
    Statement Make(int number, T content) {
        return Statement{number, std::move(content)};
    }

    // Records which option form the node uses. The error falls on the first line that brings in
    // the second form and is given once per node, however many more options follow.
    void NoteOptionForm(bool link, int number) {
        (link ? hasLinks : hasShortcuts) = true;
        if (hasLinks && hasShortcuts && !mixReported) {
            mixReported = true;
            context.Error(ErrorCode::MixedOptionForms, number);
        }
    }

    // Statements of one block: the lines indented deeper than parentIndent. It stops at the
    // block's end or before an elseif/else/endif, which it leaves for the caller.
    Block ParseBlock(int parentIndent, int& ownIndent) {
        Block block;
        while (next < lines.size()) {
            const BodyLine& line = lines[next];
            // A line at or left of the parent's indent belongs to an outer block and is left
            // unconsumed.
            if (line.indent <= parentIndent) break;
            // The block's first line sets its indent. The caller keeps the value, since one block
            // can be parsed in several calls: once for each branch of an if, or again after a
            // stray keyword.
            if (ownIndent < 0) {
                ownIndent = line.indent;
            } else if (parentIndent >= 0 && line.indent < ownIndent) {
                // With a parent at 0 and a block at 4, a line at 2 is reported but still parsed.
                // Deeper lines are accepted, and the node's top level, with no parent, isn't
                // checked.
                context.Error(ErrorCode::InconsistentIndent, line.number);
            }
            // Tested before the cursor moves, so that ParseIf finds the closing keyword still
            // waiting.
            if (line.ClosesBranch()) break;
            if (line.kind == LineKind::Shortcut) {
                block.push_back(ParseOptionSet(line.indent));
            } else if (line.Is(Keyword::If)) {
                // The if gets this block's indents rather than its own, so its branches belong to
                // the same block and need not be indented deeper than the if.
                block.push_back(ParseIf(parentIndent, ownIndent));
            } else {
                // Moved on before parsing, so a line that fails is skipped and not tried again.
                ++next;
                if (std::optional<Statement> statement = ParseSimple(line))
                    block.push_back(std::move(*statement));
            }
        }
        return block;
    }

    // Parses a block that has no if of its own open: the node's top level or an option's body. An
    // endif indented as part of an option's body is therefore a stray, even when an if is open
    // outside the option.
    Block ParseBlockReportingStrays(int parentIndent) {
        int ownIndent = -1;
        Block block;
        for (;;) {
            Block part = ParseBlock(parentIndent, ownIndent);
            std::move(part.begin(), part.end(), std::back_inserter(block));
            // ParseBlock stops at the end, at a shallower line or at a closing keyword. Once the
            // first two are ruled out, the next line must be a stray keyword; it is reported and
            // skipped, and the same block goes on.
            if (next >= lines.size() || lines[next].indent <= parentIndent) return block;
            const BodyLine& stray = lines[next++];  // an elseif/else/endif with no open if
            context.Error(
                ErrorCode::UnbalancedIf, stray.number,
                "<<" + std::string(stray.content.substr(0, stray.content.find(' '))) + ">> without <<if>>");
        }
    }

    // On failure the error is recorded and the branch is left without a condition, as an else is.
    // That can't reach a running script, since any diagnostic withholds the program.
    std::optional<Expr> Condition(const BodyLine& line) {
        ExpressionError error;
        std::optional<Expr> expr = ParseExpression(line.rest, error);
        if (!expr) context.Error(error.code, line.number, error.detail);
        return expr;
    }

    // Consumes the if, its branches and its endif. Each turn of the loop starts where ParseBlock
    // stopped and handles one closing keyword.
    Statement ParseIf(int parentIndent, int& ownIndent) {
        const BodyLine& start = lines[next++];
        IfStatement statement;
        if (TooDeep(start.number)) return Make(start.number, std::move(statement));
        ++depth;
        // Lowers the depth again on every return path below. The early return above comes before
        // the increment, so it needs no such step.
        struct Leave {
            int& depth;
            ~Leave() { --depth; }
        } leave{depth};
        // The values in braces are evaluated from left to right, so the condition is parsed before
        // the branch's body moves the cursor.
        statement.branches.push_back({start.number, Condition(start), ParseBlock(parentIndent, ownIndent)});
        bool sawElse = false;
        for (;;) {
            // The block ended without a closing keyword: the node is over, or a shallower line has
            // ended the option body that holds this if. That line is left for the caller.
            if (next >= lines.size() || lines[next].indent <= parentIndent || !lines[next].ClosesBranch()) {
                if (!gaveUp) context.Error(ErrorCode::UnbalancedIf, start.number, "<<if>> has no <<endif>>");
                return Make(start.number, std::move(statement));
            }
            const BodyLine& line = lines[next++];
            if (line.Is(Keyword::EndIf)) {
                if (!line.rest.empty())
                    context.Error(ErrorCode::BadStatement, line.number, "endif takes nothing");
                return Make(start.number, std::move(statement));
            }
            // The extra branch is reported but still parsed, so that the if can find its endif and
            // cause no further errors.
            if (sawElse) context.Error(ErrorCode::UnbalancedIf, line.number, "a branch after <<else>>");
            std::optional<Expr> condition;
            if (line.Is(Keyword::ElseIf)) {
                condition = Condition(line);
            } else {
                sawElse = true;
                if (!line.rest.empty())
                    context.Error(ErrorCode::BadStatement, line.number, "else takes nothing");
            }
            statement.branches.push_back(
                {line.number, std::move(condition), ParseBlock(parentIndent, ownIndent)});
        }
    }

    // Gathers neighbouring options at exactly the same indent into one set. With "-> Yes" at 0,
    // "Great." at 4 and "-> No" at 0, the set has two options and "Great." is the body of the
    // first. Any other line at the options' indent ends the set.
    Statement ParseOptionSet(int indent) {
        int first = lines[next].number;
        NoteOptionForm(false, first);
        OptionSetStatement set;
        if (TooDeep(first)) return Make(first, std::move(set));
        ++depth;
        struct Leave {
            int& depth;
            ~Leave() { --depth; }
        } leave{depth};
        while (next < lines.size() && lines[next].kind == LineKind::Shortcut &&
               lines[next].indent == indent) {
            const BodyLine& line = lines[next++];
            // The option's text comes before its body, so generated ids and string-table entries
            // follow source order.
            std::optional<LineText> text = Text(line.content, line.number);
            // Parsed even if the option's text failed; otherwise its body lines would stay
            // unconsumed and cut the set short.
            Block body = ParseBlockReportingStrays(indent);
            if (text) set.options.push_back({std::move(*text), std::move(body)});
        }
        return Make(first, std::move(set));
    }

    // Gives the line its id and records its string-table entry.
    std::optional<LineText> Finish(std::optional<ParsedText> parsed, const TextError& error, int number) {
        // A parse that failed gets neither an id nor a table entry, and uses up no generated
        // number.
        if (!parsed) {
            context.Error(error.code, number, error.detail);
            return std::nullopt;
        }
        LineText line;
        line.sourceLine = number;
        // In a file with stem "S01", the third line without an id in node "Intro" becomes
        // "line:S01-Intro-2". Adding or removing such a line shifts the generated ids after it in
        // the node; explicit ids stay as they are.
        line.id = parsed->explicitId.empty()
                      ? "line:" + context.stem + "-" + node.title + "-" + std::to_string(generatedIds++)
                      : parsed->explicitId;
        std::string place = context.file + ":" + std::to_string(number);
        // The places are shared by all nodes and files of the compilation, so a repeat anywhere is
        // caught. It also catches an explicit id that equals a generated one.
        if (!context.lineIdPlaces.emplace(line.id, place).second) {
            context.Error(ErrorCode::DuplicateLineId, number, line.id);
        }
        // The entry copies the text, so it must be made before the text is moved into the line
        // below.
        context.entries.push_back({line.id, parsed->text, context.stem, node.title, number});
        line.text = std::move(parsed->text);
        line.substitutions = std::move(parsed->substitutions);
        line.tags = std::move(parsed->tags);
        line.condition = std::move(parsed->condition);
        return line;
    }

    // Shared by plain lines and shortcut options. Links have their own text rules and call Finish
    // themselves.
    std::optional<LineText> Text(std::string_view source, int number) {
        TextError error;
        std::optional<ParsedText> parsed = ParseLineText(source, error);
        return Finish(std::move(parsed), error, number);
    }

    // Parses a line that needs no other lines. No statement comes back after an error, which has
    // been reported by then, or for a declare, which leaves nothing to run.
    std::optional<Statement> ParseSimple(const BodyLine& line) {
        switch (line.kind) {
            case LineKind::Line:
                if (std::optional<LineText> text = Text(line.content, line.number)) {
                    return Make(line.number, LineStatement{std::move(*text)});
                }
                return std::nullopt;
            case LineKind::Link:
                return ParseLink(line);
            case LineKind::Statement:
                return ParseKeywordStatement(line);
            case LineKind::Shortcut:
            case LineKind::Invalid:
                break;
        }
        return std::nullopt;
    }

    // Splits a link into text and destination. In "[[Go on|S01_E002]]" the bar is at 7 and the
    // close at 16, which gives "Go on" and "S01_E002".
    std::optional<Statement> ParseLink(const BodyLine& line) {
        NoteOptionForm(true, line.number);
        std::string_view content = line.content;
        size_t close = std::string_view::npos;
        size_t bar = std::string_view::npos;  // the last "|" outside inline expressions
        // Starts after the opening brackets. An escaped character and a whole inline expression
        // are stepped over, so a bar or closing brackets inside them don't split the link.
        for (size_t i = 2; i < content.size(); ++i) {
            if (content[i] == '\\') {
                ++i;
            } else if (content[i] == '{') {
                i = FindInlineEnd(content, i);
                // Leaves the loop before the increment, which would wrap npos round to 0 and start
                // the scan again. The link is then reported as having no closing brackets.
                if (i == std::string_view::npos) break;
            } else if (content[i] == '|') {
                bar = i;
            } else if (content.substr(i, 2) == "]]") {
                close = i;
                break;
            }
        }
        if (close == std::string_view::npos) {
            context.Error(ErrorCode::BadNodeLink, line.number, "no closing ]]");
            return std::nullopt;
        }
        // Without a bar the same part serves as both the text and the destination.
        std::string_view textPart = content.substr(2, (bar == std::string_view::npos ? close : bar) - 2);
        std::string_view destination =
            Trim(bar == std::string_view::npos ? textPart : content.substr(bar + 1, close - bar - 1));
        // Checked before the text is finished, so a link with a bad destination adds no id or
        // string-table entry.
        if (!IsValidNodeName(destination)) {
            context.Error(ErrorCode::BadNodeLink, line.number,
                          "'" + std::string(destination) + "' is not a node name");
            return std::nullopt;
        }
        TextError error;
        std::optional<ParsedText> parsed = ParseLinkText(textPart, error);
        // Whatever follows the brackets is added to the same parsed text. If that fails, clearing
        // the result lets Finish report the error as it does for bad text.
        if (parsed && !ParseTail(content.substr(close + 2), *parsed, error)) parsed.reset();
        std::optional<LineText> text = Finish(std::move(parsed), error, line.number);
        if (!text) return std::nullopt;
        return Make(line.number, NodeLinkStatement{std::move(*text), std::string(destination)});
    }

    std::optional<Statement> ParseKeywordStatement(const BodyLine& line) {
        // Reports at this line and returns nullopt, so that a case can report and leave in one
        // statement.
        auto bad = [&](ErrorCode code, std::string_view detail = {}) {
            context.Error(code, line.number, detail);
            return std::nullopt;
        };
        switch (line.keyword) {
            case Keyword::None:
                // An unknown word is no error: the whole inside of the brackets, first word
                // included, becomes the command.
                return Make(line.number, CommandStatement{std::string(line.content)});
            case Keyword::Set: {
                std::optional<SetStatement> set = ParseAssignment(line, true);
                if (!set) return std::nullopt;
                return Make(line.number, std::move(*set));
            }
            // The declaration goes into the Context instead of the block, so it holds wherever in
            // the node it stands.
            case Keyword::Declare:
                Declare(line);
                return std::nullopt;
            case Keyword::Stop:
                if (!line.rest.empty()) return bad(ErrorCode::BadStatement, "stop takes nothing");
                return Make(line.number, StopStatement{});
            case Keyword::Jump: {
                if (line.rest.empty()) return bad(ErrorCode::JumpWithoutName);
                JumpStatement jump;
                // Braces mark a target worked out at run time. A lone "{" fails the test for the
                // closing brace, so the text is at least two characters long when both are cut
                // off.
                if (line.rest.front() == '{') {
                    if (line.rest.back() != '}') return bad(ErrorCode::UnterminatedBrace);
                    ExpressionError error;
                    jump.target = ParseExpression(line.rest.substr(1, line.rest.size() - 2), error);
                    if (!jump.target) return bad(error.code, error.detail);
                } else if (IsValidNodeName(line.rest)) {
                    jump.node = std::string(line.rest);
                } else {
                    return bad(ErrorCode::BadStatement,
                               "'" + std::string(line.rest) + "' is not a node name");
                }
                return Make(line.number, std::move(jump));
            }
            case Keyword::Call: {
                ExpressionError error;
                std::optional<Expr> call = ParseExpression(line.rest, error);
                if (!call) return bad(error.code, error.detail);
                // The outermost part must be the call itself; a literal or a variable parses well
                // but is refused here.
                if (call->kind != Expr::Kind::Call)
                    return bad(ErrorCode::BadStatement, "call needs a function call");
                return Make(line.number, CallStatement{std::move(*call)});
            }
            case Keyword::If:
            case Keyword::ElseIf:
            case Keyword::Else:
            case Keyword::EndIf:
                break;  // the block structure handles these
        }
        return std::nullopt;
    }

    // "$v to expr", "$v = expr" and, for set, the compound forms "$v += expr" and so on.
    std::optional<SetStatement> ParseAssignment(const BodyLine& line, bool allowCompound) {
        // Errors in the form of the assignment carry the code of the statement being parsed, while
        // errors in the value keep the expression parser's own code.
        ErrorCode code = allowCompound ? ErrorCode::BadStatement : ErrorCode::BadDeclaration;
        std::string_view rest = line.rest;
        size_t length = VariableLength(rest, 0);
        if (length == 0) {
            context.Error(code, line.number, "a $variable is missing");
            return std::nullopt;
        }
        SetStatement set;
        set.variable = std::string(rest.substr(0, length));
        rest = Trim(rest.substr(length));
        static constexpr std::pair<std::string_view, Operator> kCompound[] = {
            {"+=", Operator::Add},    {"-=", Operator::Subtract},  {"*=", Operator::Multiply},
            {"/=", Operator::Divide}, {"%=", Operator::Remainder},
        };
        bool matched = false;
        // The word must stand alone, so "$x total" isn't read as an assignment.
        if (rest.starts_with("to") && (rest.size() == 2 || IsBlank(rest[2]))) {
            rest.remove_prefix(2);
            matched = true;
        } else if (rest.starts_with("=") && !rest.starts_with("==")) {
            // A "==" is excluded, so "$x == 1" matches no form and gets the error below.
            rest.remove_prefix(1);
            matched = true;
        } else if (allowCompound) {
            // Each operator here is two characters long, which the fixed prefix length relies on.
            // The operator is stored beside the value, not folded into it.
            for (const auto& [text, op] : kCompound) {
                if (rest.starts_with(text)) {
                    rest.remove_prefix(2);
                    set.compound = op;
                    matched = true;
                    break;
                }
            }
        }
        if (!matched) {
            context.Error(code, line.number, "expected 'to' or '=' after " + set.variable);
            return std::nullopt;
        }
        ExpressionError error;
        std::optional<Expr> value = ParseExpression(Trim(rest), error);
        if (!value) {
            context.Error(error.code, line.number, error.detail);
            return std::nullopt;
        }
        set.value = std::move(*value);
        return set;
    }

    // Works out the value at compile time, so it must be a constant expression. Compound forms are
    // refused, as there is no earlier value to build on.
    void Declare(const BodyLine& line) {
        std::optional<SetStatement> assignment = ParseAssignment(line, false);
        if (!assignment) return;
        std::string error;
        std::optional<Value> value = EvaluateConstant(assignment->value, error);
        if (!value) {
            context.Error(ErrorCode::BadDeclaration, line.number, error);
            return;
        }
        // The list covers all files of the compilation, so a variable can be declared once in
        // total; repeating it with the same value is an error too.
        for (const Declaration& declaration : context.declarations) {
            if (declaration.name == assignment->variable) {
                context.Error(ErrorCode::BadDeclaration, line.number,
                              assignment->variable + " is already declared");
                return;
            }
        }
        context.declarations.push_back({assignment->variable, *value});
    }
};

}  // namespace

// Makes a new parser for each node, so generated ids start at 0 again and links in one node don't
// clash with shortcuts in another.
ParsedBody ParseBody(const RawNode& node, Context& context) {
    return BodyParser(node, context).Parse();
}

}  // namespace dialogue::compiler
