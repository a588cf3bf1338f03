/*
 * Turns the source of a line, option or link into plain text with numbered markers, plus the
 * parsed expressions, tags, id and condition. ScanText reads the text part and answers where it
 * stopped; ParseLineText hands the rest from there to ParseTail, while ParseLinkText lets the scan
 * run to the end. Both steps fill the same ParsedText. The first error ends the parse, and the two
 * entry functions then answer nothing in place of a half-filled result.
 */
#include "dialogue/compiler/internal/TextParser.h"

#include "dialogue/compiler/internal/Expressions.h"
#include "dialogue/compiler/internal/SourceText.h"

namespace dialogue::compiler {
namespace {

// A backslash before another character is plain text, and both characters stay.
bool IsEscapable(char c) {
    return c == '{' || c == '}' || c == '#' || c == '\\' || c == '[' || c == ']' || c == '<';
}

// Reads text from the start of source. With stopAtTail, it stops where the tail begins: an
// unescaped "#" or "<<", or "//" at the start or after white space (so "http://" stays text).
// Answers the index where it stopped, or npos on an error.
size_t ScanText(std::string_view source, bool stopAtTail, ParsedText& out, TextError& error) {
    size_t i = 0;
    while (i < source.size()) {
        char c = source[i];
        // Escapes must be handled first, or an escaped "#", "{" or "<" would end the text or open
        // an expression. In "\<<if" the first "<" is taken as text, and the second alone no longer
        // opens a tail.
        if (c == '\\' && i + 1 < source.size() && IsEscapable(source[i + 1])) {
            out.text += source[i + 1];
            i += 2;
            continue;
        }
        if (stopAtTail) {
            bool commentStart = source.substr(i, 2) == "//" && (i == 0 || IsBlank(source[i - 1]));
            if (c == '#' || source.substr(i, 2) == "<<" || commentStart) break;
        }
        if (c == '{') {
            size_t close = FindInlineEnd(source, i);
            if (close == std::string_view::npos) {
                error = {ErrorCode::UnterminatedBrace, ""};
                return std::string_view::npos;
            }
            ExpressionError expressionError;
            std::optional<Expr> expr = ParseExpression(source.substr(i + 1, close - i - 1), expressionError);
            if (!expr) {
                error = {expressionError.code, expressionError.detail};
                return std::string_view::npos;
            }
            // The marker takes the index its expression is about to get, so it must be built
            // before the push: "{$a} of {$b}" becomes "{0} of {1}".
            out.text += "{" + std::to_string(out.substitutions.size()) + "}";
            out.substitutions.push_back(std::move(*expr));
            i = close + 1;
            continue;
        }
        out.text += c;
        ++i;
    }
    // This drops the blanks before a tail, but i still counts in source: for "Hi  #x" the text is
    // "Hi" and the answer is 4. A source with only a tail fails as empty.
    out.text = std::string(Trim(out.text));
    if (out.text.empty()) {
        error = {ErrorCode::EmptyText, ""};
        return std::string_view::npos;
    }
    return i;
}

}  // namespace

// The order is fixed: at most one condition, then tags, then a comment. On failure out may already
// hold part of the tail.
bool ParseTail(std::string_view tail, ParsedText& out, TextError& error) {
    tail = Trim(tail);
    if (tail.starts_with("<<")) {
        size_t close = tail.find(">>");
        if (close == std::string_view::npos) {
            error = {ErrorCode::UnterminatedCommand, ""};
            return false;
        }
        std::string_view inside = Trim(tail.substr(2, close - 2));
        // Tests that "if" is a whole word: "if $x" and "if($x)" pass, "iffy" does not. A bare "if"
        // passes too and leaves the empty condition to ParseExpression.
        if (!inside.starts_with("if") || (inside.size() > 2 && !IsBlank(inside[2]) && inside[2] != '(')) {
            error = {ErrorCode::BadStatement, "only <<if condition>> may follow a line's text"};
            return false;
        }
        ExpressionError expressionError;
        out.condition = ParseExpression(inside.substr(2), expressionError);
        if (!out.condition) {
            error = {expressionError.code, expressionError.detail};
            return false;
        }
        tail = Trim(tail.substr(close + 2));
    }
    while (!tail.empty()) {
        size_t end = 0;
        while (end < tail.size() && !IsBlank(tail[end])) ++end;
        std::string_view word = tail.substr(0, end);
        // The comment runs to the end of the line, so its words are not checked as tags.
        if (word.starts_with("//")) break;
        if (!word.starts_with("#") || word.size() == 1) {
            error = {ErrorCode::BadTag, std::string(word)};
            return false;
        }
        word.remove_prefix(1);
        if (word.starts_with("line:")) {
            // Size 5 is "line:" with nothing after it. A second id is refused as well, so a line
            // never has two.
            if (word.size() == 5 || !out.explicitId.empty()) {
                error = {ErrorCode::BadTag, "#" + std::string(word)};
                return false;
            }
            out.explicitId = std::string(word);
        } else {
            out.tags.emplace_back(word);
        }
        tail = Trim(tail.substr(end));
    }
    return true;
}

std::optional<ParsedText> ParseLineText(std::string_view source, TextError& error) {
    ParsedText out;
    size_t stop = ScanText(Trim(source), true, out, error);
    if (stop == std::string_view::npos) return std::nullopt;
    // stop is an index into the trimmed source, so the same trimmed view has to be cut here.
    if (!ParseTail(Trim(source).substr(stop), out, error)) return std::nullopt;
    return out;
}

std::optional<ParsedText> ParseLinkText(std::string_view source, TextError& error) {
    ParsedText out;
    // Only failure matters here, since the scan reads to the end: "#", "<<" and "//" are ordinary
    // text in a link.
    if (ScanText(Trim(source), false, out, error) == std::string_view::npos) return std::nullopt;
    return out;
}

}  // namespace dialogue::compiler
