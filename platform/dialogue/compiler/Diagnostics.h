#pragma once
// Compile errors come from one catalogue: each has a stable code ("DLG008") and a message
// template. A diagnostic names the file, the 1-based line and the cause.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace dialogue {

enum class ErrorCode {
    InvalidUtf8,          // DLG001
    BadHeader,            // DLG002
    MissingTitle,         // DLG003
    InvalidTitle,         // DLG004
    DuplicateTitle,       // DLG005
    UnterminatedNode,     // DLG006
    UnterminatedCommand,  // DLG007
    UnterminatedString,   // DLG008
    UnterminatedBrace,    // DLG009
    UnbalancedIf,         // DLG010
    BadExpression,        // DLG011
    MixedOptionForms,     // DLG012
    DuplicateLineId,      // DLG013
    JumpWithoutName,      // DLG014
    InconsistentIndent,   // DLG015
    BadStatement,         // DLG016
    BadDeclaration,       // DLG017
    BadTag,               // DLG018
    BadNodeLink,          // DLG019
    EmptyText,            // DLG020
};

struct ErrorTemplate {
    std::string_view code;
    std::string_view message;  // "{}" stands for the detail
};

inline constexpr std::array<ErrorTemplate, 20> kErrorCatalogue = {{
    {"DLG001", "the text is not valid UTF-8"},
    {"DLG002", "a header line must be 'key: value': {}"},
    {"DLG003", "the node has no title"},
    {"DLG004", "the title '{}' may only hold A-Z a-z 0-9 _ . -"},
    {"DLG005", "the title '{}' is already used"},
    {"DLG006", "the node '{}' has no closing ==="},
    {"DLG007", "the command has no closing >>"},
    {"DLG008", "the string has no closing quote"},
    {"DLG009", "the inline expression has no closing }"},
    {"DLG010", "unbalanced if: {}"},
    {"DLG011", "bad expression: {}"},
    {"DLG012", "a node may not mix [[links]] and -> options"},
    {"DLG013", "the line id '{}' is already used"},
    {"DLG014", "jump needs a node name"},
    {"DLG015", "inconsistent indentation"},
    {"DLG016", "bad statement: {}"},
    {"DLG017", "bad declaration: {}"},
    {"DLG018", "'{}' is not a tag; tags start with # (write \\# for the character)"},
    {"DLG019", "bad node link: {}"},
    {"DLG020", "the line has no text"},
}};
static_assert(kErrorCatalogue.size() == static_cast<size_t>(ErrorCode::EmptyText) + 1);

struct Diagnostic {
    ErrorCode code;
    std::string file;  // as given to the compiler; "" when compiled without a file name
    int line = 0;
    std::string message;

    // "file:line: DLG011 bad expression: ..." ("script" stands in for a missing file name).
    std::string ToString() const;
};

Diagnostic MakeDiagnostic(ErrorCode code, std::string file, int line, std::string_view detail = {});
std::string_view CodeOf(ErrorCode code);

}  // namespace dialogue
