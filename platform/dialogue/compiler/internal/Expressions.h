#pragma once
// Internal to the compiler: expressions, from text to a tree.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "dialogue/compiler/Diagnostics.h"
#include "dialogue/compiler/internal/Ast.h"

namespace dialogue::compiler {

struct ExpressionError {
    ErrorCode code = ErrorCode::BadExpression;
    std::string detail;
};

// The whole text must be one expression.
std::optional<Expr> ParseExpression(std::string_view text, ExpressionError& error);

// For an inline expression whose "{" is at open: the index of its closing "}", skipping quoted
// strings; npos when there is none.
size_t FindInlineEnd(std::string_view text, size_t open);

// Length of the variable name ("$" and [A-Za-z0-9_.]+) at pos, 0 when there is none.
size_t VariableLength(std::string_view text, size_t pos);

// Folds an expression of literals and operators (a declaration's initial value).
std::optional<Value> EvaluateConstant(const Expr& expr, std::string& error);

}  // namespace dialogue::compiler
