// The numbers that leave the program: diagnostic codes live in authors' notes and tools. Each
// golden list is the shipped numbering; a table change that moves any of them fails here.
#include <gtest/gtest.h>

#include <set>

#include "dialogue/compiler/Diagnostics.h"

namespace dialogue {
namespace {

TEST(StableCodes, EveryDiagnosticKeepsItsCode) {
    const struct {
        ErrorCode code;
        std::string_view id;
    } golden[] = {
        {ErrorCode::InvalidUtf8, "DLG001"},         {ErrorCode::BadHeader, "DLG002"},
        {ErrorCode::MissingTitle, "DLG003"},        {ErrorCode::InvalidTitle, "DLG004"},
        {ErrorCode::DuplicateTitle, "DLG005"},      {ErrorCode::UnterminatedNode, "DLG006"},
        {ErrorCode::UnterminatedCommand, "DLG007"}, {ErrorCode::UnterminatedString, "DLG008"},
        {ErrorCode::UnterminatedBrace, "DLG009"},   {ErrorCode::UnbalancedIf, "DLG010"},
        {ErrorCode::BadExpression, "DLG011"},       {ErrorCode::MixedOptionForms, "DLG012"},
        {ErrorCode::DuplicateLineId, "DLG013"},     {ErrorCode::JumpWithoutName, "DLG014"},
        {ErrorCode::InconsistentIndent, "DLG015"},  {ErrorCode::BadStatement, "DLG016"},
        {ErrorCode::BadDeclaration, "DLG017"},      {ErrorCode::BadTag, "DLG018"},
        {ErrorCode::BadNodeLink, "DLG019"},         {ErrorCode::EmptyText, "DLG020"},
    };
    ASSERT_EQ(std::size(golden), kErrorCatalogue.size());
    std::set<std::string_view> seen;
    for (const auto& row : golden) {
        EXPECT_EQ(CodeOf(row.code), row.id);
        EXPECT_TRUE(seen.insert(CodeOf(row.code)).second) << row.id;
        // The message comes from the same row as the code.
        Diagnostic diagnostic = MakeDiagnostic(row.code, "f.dlg", 2, "detail");
        EXPECT_EQ(diagnostic.ToString().substr(0, 16), "f.dlg:2: " + std::string(row.id) + " ");
    }
    EXPECT_EQ(MakeDiagnostic(ErrorCode::BadExpression, "", 4, "1 +").ToString(),
              "script:4: DLG011 bad expression: 1 +");
}

}  // namespace
}  // namespace dialogue
