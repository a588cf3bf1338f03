/*
 * Splits a condition into tokens and computes its value while reading them, without building a
 * tree. Expression chains operands from left to right and Operand reads one word, negation or
 * group; they call each other for nested parts and advance one shared position. A failure at any
 * point makes the whole result none, even where the value seemed settled already.
 */
#include "game/core/config/internal/ConditionEvaluator.h"

#include <string>
#include <vector>

#include "game/core/helpers/TextCase.h"

namespace config {
namespace {

enum class Token { True, False, And, Or, Not, Open, Close };

// Nested groups and negations each add a level of recursion, so this bounds the stack that a
// condition can use.
constexpr int kMaxDepth = 64;  // conditions come from the remote configuration

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool IsPunctuation(char c) {
    return c == '(' || c == ')' || c == '!';
}

std::optional<std::vector<Token>> Tokenize(std::string_view text) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (IsBlank(c)) {
            ++i;
        } else if (IsPunctuation(c)) {
            tokens.push_back(c == '(' ? Token::Open : c == ')' ? Token::Close : Token::Not);
            ++i;
        } else {
            // A word runs up to a blank or punctuation, so "(True)and" splits without blanks,
            // while "TrueAndFalse" is one unknown word and makes the text unreadable.
            std::size_t end = i;
            while (end < text.size() && !IsBlank(text[end]) && !IsPunctuation(text[end])) ++end;
            const std::string word = textcase::Lower(text.substr(i, end - i));
            if (word == "true") {
                tokens.push_back(Token::True);
            } else if (word == "false") {
                tokens.push_back(Token::False);
            } else if (word == "and") {
                tokens.push_back(Token::And);
            } else if (word == "or") {
                tokens.push_back(Token::Or);
            } else {
                return std::nullopt;
            }
            i = end;
        }
    }
    return tokens;
}

// Reads one token list once, front to back. It keeps a reference, so the list must outlive the
// parser.
class Parser {
public:
    explicit Parser(const std::vector<Token>& tokens) : tokens(tokens) {}

    std::optional<bool> Whole() {
        const auto value = Expression(0);
        // Leftover tokens make the text unreadable: "True False" stops after the first of two
        // tokens and gives none.
        if (!value || position != tokens.size()) return std::nullopt;
        return value;
    }

private:
    bool At(Token token) const { return position < tokens.size() && tokens[position] == token; }

    // operand (operator operand)*, ending before a ")" or at the end.
    std::optional<bool> Expression(int depth) {
        if (depth > kMaxDepth) return std::nullopt;
        auto value = Operand(depth);
        // "True or False and False" is taken as (True or False) and False, which is False; giving
        // "and" precedence would make it True.
        while (value && (At(Token::And) || At(Token::Or))) {
            const bool isAnd = tokens[position++] == Token::And;
            std::optional<bool> right;
            // In "False and !True or True" the negation covers "True or True", so the right side
            // is False and the result is False. Negating only the next operand would give True.
            if (At(Token::Not)) {
                ++position;
                right = Expression(depth + 1);  // the rest of this group
                if (right) right = !*right;
            } else {
                right = Operand(depth);
            }
            if (!right) return std::nullopt;
            // Both sides have been read by now, so the short circuit here skips no tokens.
            value = isAnd ? (*value && *right) : (*value || *right);
        }
        return value;
    }

    std::optional<bool> Operand(int depth) {
        // The position test catches a text that ends where an operand is due, such as "True and".
        if (depth > kMaxDepth || position >= tokens.size()) return std::nullopt;
        switch (tokens[position++]) {
            case Token::True:
                return true;
            case Token::False:
                return false;
            // Here the negation takes a single operand: "!True or True" is (!True) or True, which
            // is True.
            case Token::Not: {
                const auto value = Operand(depth + 1);
                return value ? std::optional<bool>(!*value) : std::nullopt;
            }
            case Token::Open: {
                const auto value = Expression(depth + 1);
                // Expression stops in front of the closing parenthesis without consuming it, so a
                // group that was never closed is noticed here.
                if (!value || !At(Token::Close)) return std::nullopt;
                ++position;
                return value;
            }
            default:
                // An operator or ")" where an operand is due, as in "()", is unreadable.
                return std::nullopt;
        }
    }

    const std::vector<Token>& tokens;
    std::size_t position = 0;
};

}  // namespace

std::optional<bool> EvaluateCondition(std::string_view text) {
    const auto tokens = Tokenize(text);
    // A text of blanks alone yields an empty token list and counts as unreadable, not as false.
    if (!tokens || tokens->empty()) return std::nullopt;
    return Parser(*tokens).Whole();
}

}  // namespace config
