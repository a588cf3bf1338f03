#pragma once
// Internal to the compiler: the text of a line or option and what may follow it:
//   text [<<if expr>>] [#tag...] [// comment]
// In the text, {expr} becomes a marker {k} with the expression kept aside, and the escapes
// \{ \} \# \\ \[ \] \< stand for their character.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/compiler/Diagnostics.h"
#include "dialogue/compiler/internal/Ast.h"

namespace dialogue::compiler {

struct ParsedText {
    std::string text;
    std::vector<Expr> substitutions;
    std::vector<std::string> tags;
    std::string explicitId;  // "line:ID" from the tag #line:ID, "" when none
    std::optional<Expr> condition;
};

struct TextError {
    ErrorCode code;
    std::string detail;
};

// A whole line or shortcut option (after "->"): text, then the tail.
std::optional<ParsedText> ParseLineText(std::string_view source, TextError& error);

// The text inside a node link; no tail.
std::optional<ParsedText> ParseLinkText(std::string_view source, TextError& error);

// What may follow a line's text or a node link's "]]": condition, tags, comment.
bool ParseTail(std::string_view tail, ParsedText& out, TextError& error);

}  // namespace dialogue::compiler
