#pragma once
// Compile errors come from one catalogue: each has a stable code ("DLG008") and a message
// template; a code's number never changes once it has shipped. A diagnostic names the file,
// the 1-based line and the cause.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/program/EnumTable.h"

namespace dialogue {

// Each code's value is the number in its stable code ("DLG008" = 8); codes are never reused.
enum class ErrorCode {
    InvalidUtf8 = 1,
    BadHeader = 2,
    MissingTitle = 3,
    InvalidTitle = 4,
    DuplicateTitle = 5,
    UnterminatedNode = 6,
    UnterminatedCommand = 7,
    UnterminatedString = 8,
    UnterminatedBrace = 9,
    UnbalancedIf = 10,
    BadExpression = 11,
    MixedOptionForms = 12,
    DuplicateLineId = 13,
    JumpWithoutName = 14,
    InconsistentIndent = 15,
    BadStatement = 16,
    BadDeclaration = 17,
    BadTag = 18,
    BadNodeLink = 19,
    EmptyText = 20,
};

struct ErrorTemplate {
    ErrorCode code;
    std::string_view id;       // "DLG008"
    std::string_view message;  // "{}" stands for the detail
};

inline constexpr std::array<ErrorTemplate, 20> kErrorCatalogue = {{
    {ErrorCode::InvalidUtf8, "DLG001", "the text is not valid UTF-8"},
    {ErrorCode::BadHeader, "DLG002", "a header line must be 'key: value': {}"},
    {ErrorCode::MissingTitle, "DLG003", "the node has no title"},
    {ErrorCode::InvalidTitle, "DLG004", "the title '{}' may only hold A-Z a-z 0-9 _ . -"},
    {ErrorCode::DuplicateTitle, "DLG005", "the title '{}' is already used"},
    {ErrorCode::UnterminatedNode, "DLG006", "the node '{}' has no closing ==="},
    {ErrorCode::UnterminatedCommand, "DLG007", "the command has no closing >>"},
    {ErrorCode::UnterminatedString, "DLG008", "the string has no closing quote"},
    {ErrorCode::UnterminatedBrace, "DLG009", "the inline expression has no closing }"},
    {ErrorCode::UnbalancedIf, "DLG010", "unbalanced if: {}"},
    {ErrorCode::BadExpression, "DLG011", "bad expression: {}"},
    {ErrorCode::MixedOptionForms, "DLG012", "a node may not mix [[links]] and -> options"},
    {ErrorCode::DuplicateLineId, "DLG013", "the line id '{}' is already used"},
    {ErrorCode::JumpWithoutName, "DLG014", "jump needs a node name"},
    {ErrorCode::InconsistentIndent, "DLG015", "inconsistent indentation"},
    {ErrorCode::BadStatement, "DLG016", "bad statement: {}"},
    {ErrorCode::BadDeclaration, "DLG017", "bad declaration: {}"},
    {ErrorCode::BadTag, "DLG018", "'{}' is not a tag; tags start with # (write \\# for the character)"},
    {ErrorCode::BadNodeLink, "DLG019", "bad node link: {}"},
    {ErrorCode::EmptyText, "DLG020", "the line has no text"},
}};

// "DLG" and three digits that spell the code's value.
constexpr bool IdSpellsValue(const ErrorTemplate& row) {
    std::string_view id = row.id;
    if (id.size() != 6 || !id.starts_with("DLG")) return false;
    int number = 0;
    for (char c : id.substr(3)) {
        if (c < '0' || c > '9') return false;
        number = number * 10 + (c - '0');
    }
    return number == static_cast<int>(row.code);
}

constexpr bool CatalogueIsConsistent() {
    for (const ErrorTemplate& row : kErrorCatalogue) {
        if (!IdSpellsValue(row)) return false;
    }
    return InOrderAndUnique(
        kErrorCatalogue, 1, [](const ErrorTemplate& row) { return row.code; },
        [](const ErrorTemplate& row) { return row.id; });
}
static_assert(kErrorCatalogue.size() == static_cast<size_t>(ErrorCode::EmptyText));
static_assert(CatalogueIsConsistent(), "kErrorCatalogue must list every code once, in order, as DLG<value>");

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
