#pragma once
// BusinessRules: the condition texts that decide which special offer or home rewarded
// advert a player gets. A condition is a boolean expression over True, False, "and", "or",
// "!" and parentheses, with placeholders in braces that test player values:
//   {payer}                     the paying-player flag
//   {gems>=100}                 the gem balance, with ==, !=, >=, <=, > or <
//   {time_since_install<86400}  seconds since the save's creation time
// Words ignore case; "and" and "or" have equal precedence and apply left to right; "!"
// negates the operand after it, and a "!" right after an operator negates the whole rest
// of its group. Anything the evaluator cannot read makes the whole condition false.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

class BusinessRules {
public:
    BusinessRules() = delete;

    // intParams: further named integers, tested like gems ({name>=n}).
    static bool CheckCondition(std::string_view condition, const std::map<std::string, int>& intParams = {});
    // Every "{key...}" piece replaced by True or False as it tests value; none when a piece
    // has no closing brace or an unreadable number.
    static std::optional<std::string> ReplaceIntConditions(std::string condition, std::string_view key,
                                                           std::int64_t value);
    // One piece "{key<op>number}": the first operator found of ==, !=, >=, <=, >, < decides;
    // false without one; none when the number cannot be read.
    static std::optional<bool> CompareIntElement(std::string_view subCondition, std::int64_t element);
};
