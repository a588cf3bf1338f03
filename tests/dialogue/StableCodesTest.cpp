// The numbers that leave the program: opcode and operator bytes live in compiled assets, and
// diagnostic codes in authors' notes and tools. Each golden list is the shipped numbering; a
// table change that moves any of them fails here.
#include <gtest/gtest.h>

#include <set>

#include "dialogue/compiler/Diagnostics.h"
#include "dialogue/program/Instruction.h"

namespace dialogue {
namespace {

// The bytes are written out by hand, so inserting or reordering enumerators fails here even if the
// enum and its table still agree with each other.
TEST(StableCodes, EveryOpcodeKeepsItsByteAndName) {
    const struct {
        Opcode opcode;
        uint8_t byte;
        std::string_view name;
    } golden[] = {
        {Opcode::JumpTo, 0, "JumpTo"},
        {Opcode::Jump, 1, "Jump"},
        {Opcode::JumpIfFalse, 2, "JumpIfFalse"},
        {Opcode::PushText, 3, "PushText"},
        {Opcode::PushNumber, 4, "PushNumber"},
        {Opcode::PushFlag, 5, "PushFlag"},
        {Opcode::PushNull, 6, "PushNull"},
        {Opcode::PushVariable, 7, "PushVariable"},
        {Opcode::StoreVariable, 8, "StoreVariable"},
        {Opcode::Pop, 9, "Pop"},
        {Opcode::Call, 10, "Call"},
        {Opcode::Op, 11, "Op"},
        {Opcode::RunLine, 12, "RunLine"},
        {Opcode::RunCommand, 13, "RunCommand"},
        {Opcode::AddOption, 14, "AddOption"},
        {Opcode::ShowOptions, 15, "ShowOptions"},
        {Opcode::RunNode, 16, "RunNode"},
        {Opcode::Stop, 17, "Stop"},
    };
    // Forces a new table row to get a golden row too. Without it an added opcode would go
    // unchecked, since the loop covers only the rows listed here.
    ASSERT_EQ(std::size(golden), kOpcodes.size());
    // Each row is checked in both directions: from the enumerator to its byte and name, and from
    // the byte back to the enumerator, the way a stored program has to be read.
    for (const auto& row : golden) {
        EXPECT_EQ(static_cast<uint8_t>(row.opcode), row.byte) << row.name;
        EXPECT_EQ(NameOf(row.opcode), row.name);
        const OpcodeInfo* found = FindOpcode(row.byte);
        // Must be fatal, because the next check dereferences the pointer.
        ASSERT_NE(found, nullptr) << row.name;
        EXPECT_EQ(found->opcode, row.opcode) << row.name;
    }
    // The bytes run from 0 to 17 without a gap, so the table size, 18, is the first unknown byte
    // and must find nothing instead of reading past the table.
    EXPECT_EQ(FindOpcode(static_cast<uint8_t>(kOpcodes.size())), nullptr);
}

// The same contract for the byte that names an operator. FindOperator returns an optional, not a
// row pointer, so a missing entry simply compares unequal and needs no fatal check first.
TEST(StableCodes, EveryOperatorKeepsItsByteAndName) {
    const struct {
        Operator op;
        uint8_t byte;
        std::string_view name;
    } golden[] = {
        {Operator::Add, 0, "Add"},
        {Operator::Subtract, 1, "Subtract"},
        {Operator::Multiply, 2, "Multiply"},
        {Operator::Divide, 3, "Divide"},
        {Operator::Remainder, 4, "Remainder"},
        {Operator::Negate, 5, "Negate"},
        {Operator::Not, 6, "Not"},
        {Operator::Equal, 7, "Equal"},
        {Operator::NotEqual, 8, "NotEqual"},
        {Operator::Less, 9, "Less"},
        {Operator::LessOrEqual, 10, "LessOrEqual"},
        {Operator::Greater, 11, "Greater"},
        {Operator::GreaterOrEqual, 12, "GreaterOrEqual"},
        {Operator::And, 13, "And"},
        {Operator::Or, 14, "Or"},
        {Operator::Xor, 15, "Xor"},
    };
    ASSERT_EQ(std::size(golden), kOperators.size());
    for (const auto& row : golden) {
        EXPECT_EQ(static_cast<uint8_t>(row.op), row.byte) << row.name;
        EXPECT_EQ(NameOf(row.op), row.name);
        EXPECT_EQ(FindOperator(row.byte), row.op) << row.name;
    }
    // With 16 operators, 16 is the first byte that has no meaning.
    EXPECT_EQ(FindOperator(static_cast<uint8_t>(kOperators.size())), std::nullopt);
}

// What is fixed here is the printed id, not the enumerator's numeric value, which the test does
// not look at.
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
    // Two errors sharing an id would be told apart by nobody reading the output, so every id must
    // be new to this set; insert reports false in second for a repeat.
    std::set<std::string_view> seen;
    for (const auto& row : golden) {
        EXPECT_EQ(CodeOf(row.code), row.id);
        EXPECT_TRUE(seen.insert(CodeOf(row.code)).second) << row.id;
        // The message comes from the same row as the code.
        Diagnostic diagnostic = MakeDiagnostic(row.code, "f.dlg", 2, "detail");
        // The prefix is 16 characters long: nine for "f.dlg:2: ", six for the id and one space.
        // Message wording after it can change without breaking this check.
        EXPECT_EQ(diagnostic.ToString().substr(0, 16), "f.dlg:2: " + std::string(row.id) + " ");
    }
    // An empty file name prints as "script", so the place stays readable for source that has no
    // file. The detail follows the message after a colon.
    EXPECT_EQ(MakeDiagnostic(ErrorCode::BadExpression, "", 4, "1 +").ToString(),
              "script:4: DLG011 bad expression: 1 +");
}

}  // namespace
}  // namespace dialogue
