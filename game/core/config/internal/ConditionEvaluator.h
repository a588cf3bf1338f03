#pragma once
// Internal to BusinessRules: evaluates a condition whose placeholders are substituted.
// Vocabulary: True, False, and, or (any case), "!", "(" and ")"; blanks separate words.
// "and" and "or" apply left to right with equal precedence; "!" negates the operand after
// it, and a "!" right after an operator negates the rest of the enclosing group. Anything
// else, an empty text or nesting deeper than a fixed limit gives none.
#include <optional>
#include <string_view>

namespace config {

std::optional<bool> EvaluateCondition(std::string_view text);

}  // namespace config
