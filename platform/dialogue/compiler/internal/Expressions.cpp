/*
 * Turns expression text into a tree and can fold a constant tree into a value. ParseExpression
 * runs Tokenize over the whole text, then hands the tokens to a Parser, whose methods call each
 * other from the loosest operators down to single values. Failures travel upwards as an empty
 * optional, while the details go into an error object owned by the caller. EvaluateConstant works
 * on the finished tree, whereas FindInlineEnd and VariableLength scan raw text and need no tokens.
 */
#include "dialogue/compiler/internal/Expressions.h"

#include <charconv>
#include <vector>

namespace dialogue::compiler {
namespace {

// Plain range checks keep the result independent of the locale and valid for negative char values.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsIdentifierStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsIdentifierChar(char c) {
    return IsIdentifierStart(c) || IsDigit(c);
}
// The dot belongs to variable names but not to words: $a.b is one token, while a.b stops with an
// error at the dot.
bool IsVariableChar(char c) {
    return IsIdentifierChar(c) || c == '.';
}

struct Token {
    enum class Kind { End, Number, String, Variable, Word, Symbol };
    // The default matters twice: a fresh Token serves as the end marker, and it shows that no
    // symbol has matched yet.
    Kind kind = Kind::End;
    std::string text;  // the string's content, or the token as written
    float number = 0;
};

// Longest symbols first, so that "<=" is not read as "<".
constexpr std::string_view kSymbols[] = {"||", "&&", "==", "!=", "<=", ">=", "<", ">", "+",
                                         "-",  "*",  "/",  "%",  "!",  "^",  "(", ")", ","};

// On false, error says why and tokens may be partly filled. The code stays as the caller set it,
// except for an unterminated string.
bool Tokenize(std::string_view text, std::vector<Token>& tokens, ExpressionError& error) {
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        Token token;
        if (IsDigit(c)) {
            size_t start = i;
            while (i < text.size() && IsDigit(text[i])) ++i;
            // The dot is taken only with a digit behind it: 1.5 is one number, but 1. leaves a dot
            // that no symbol matches.
            if (i + 1 < text.size() && text[i] == '.' && IsDigit(text[i + 1])) {
                ++i;
                while (i < text.size() && IsDigit(text[i])) ++i;
            }
            token.kind = Token::Kind::Number;
            token.text = std::string(text.substr(start, i - start));
            std::from_chars(token.text.data(), token.text.data() + token.text.size(), token.number);
        } else if (c == '"') {
            token.kind = Token::Kind::String;
            ++i;
            bool closed = false;
            while (i < text.size()) {
                char s = text[i++];
                if (s == '"') {
                    closed = true;
                    break;
                }
                // A backslash that is the very last character has nothing to escape; it is kept as
                // text and the string is then reported as unterminated.
                if (s == '\\' && i < text.size()) {
                    char e = text[i++];
                    if (e == 'n') {
                        token.text += '\n';
                    } else if (e == '"' || e == '\\') {
                        token.text += e;
                    } else {
                        error.detail = std::string("unknown escape \\") + e + " in a string";
                        return false;
                    }
                    continue;
                }
                token.text += s;
            }
            if (!closed) {
                error.code = ErrorCode::UnterminatedString;
                return false;
            }
        } else if (c == '$') {
            // The length includes the $, so the token text keeps it: $gold gives 5.
            size_t length = VariableLength(text, i);
            if (length == 0) {
                error.detail = "'$' must be followed by a variable name";
                return false;
            }
            token.kind = Token::Kind::Variable;
            token.text = std::string(text.substr(i, length));
            i += length;
        } else if (IsIdentifierStart(c)) {
            size_t start = i;
            while (i < text.size() && IsIdentifierChar(text[i])) ++i;
            token.kind = Token::Kind::Word;
            token.text = std::string(text.substr(start, i - start));
        } else {
            for (std::string_view symbol : kSymbols) {
                // substr shortens itself near the end of the text, so a two-character symbol can
                // be compared against a single remaining character.
                if (text.substr(i, symbol.size()) == symbol) {
                    token.kind = Token::Kind::Symbol;
                    token.text = std::string(symbol);
                    break;
                }
            }
            if (token.kind != Token::Kind::Symbol) {
                // A double == has already matched above, so a = seen here stands alone.
                error.detail = c == '=' ? "use == (or is) to compare" : std::string("unexpected '") + c + "'";
                return false;
            }
            i += token.text.size();
        }
        tokens.push_back(std::move(token));
    }
    // The end marker lets Peek read without a bounds check, as no parsing method steps past it. It
    // also makes empty text yield one token.
    tokens.push_back(Token{});
    return true;
}

// The order of operands is kept, left before right, which matters for subtraction, division and
// comparisons.
Expr Operation(Operator op, std::vector<Expr> operands) {
    Expr expr;
    expr.kind = Expr::Kind::Operation;
    expr.op = op;
    expr.operands = std::move(operands);
    return expr;
}

// Leaves kind untouched and so relies on a new Expr being a literal.
Expr Literal(Value value) {
    Expr expr;
    expr.literal = std::move(value);
    return expr;
}

// Recursive descent over the grammar's precedence levels, lowest first.
class Parser {
public:
    // The tokens must finish with the End token, and error must outlive the parser.
    Parser(std::vector<Token> tokens, ExpressionError& error) : tokens(std::move(tokens)), error(error) {}

    std::optional<Expr> ParseAll() {
        std::optional<Expr> expr = ParseOr();
        // A valid expression followed by more tokens is an error: 1 2 reports the 2.
        if (expr && Peek().kind != Token::Kind::End) return Fail("unexpected '" + Peek().text + "'");
        return expr;
    }

private:
    // Bounds the recursion. Each unary operator, parenthesis and call argument goes one level
    // deeper, so a number can sit in at most 199 parentheses. A long chain such as 1 + 1 + 1 does
    // not add levels.
    static constexpr int kMaxDepth = 200;
    std::vector<Token> tokens;
    ExpressionError& error;
    size_t next = 0;
    int depth = 0;

    const Token& Peek() const { return tokens[next]; }

    // Keeps the first message, which comes from the innermost failure. The return type converts to
    // any optional, so callers can fail and return in one statement.
    std::nullopt_t Fail(std::string detail) {
        if (error.detail.empty()) error.detail = std::move(detail);
        return std::nullopt;
    }

    // Consumes the token when it is one of the symbols or words; answers which.
    std::optional<std::string> Accept(std::initializer_list<std::string_view> choices) {
        const Token& token = Peek();
        // Without the check on the kind, a quoted "(" would pass for a parenthesis, since a string
        // token holds only its content.
        if (token.kind != Token::Kind::Symbol && token.kind != Token::Kind::Word) return std::nullopt;
        for (std::string_view choice : choices) {
            if (token.text == choice) {
                ++next;
                return std::string(choice);
            }
        }
        return std::nullopt;
    }

    using Level = std::optional<Expr> (Parser::*)();

    // One left-associative level: operand (symbol operand)*.
    std::optional<Expr> Binary(Level operand,
                               std::initializer_list<std::pair<std::string_view, Operator>> ops) {
        std::optional<Expr> left = (this->*operand)();
        // Each round wraps the tree so far as the left operand: 10 - 4 - 3 becomes (10 - 4) - 3,
        // which is 3, where grouping from the right would give 9.
        while (left) {
            std::optional<Operator> found;
            for (const auto& [text, op] : ops) {
                const Token& token = Peek();
                // Operators may be words, so the kind is tested to keep a quoted "or" a plain
                // text.
                if ((token.kind == Token::Kind::Symbol || token.kind == Token::Kind::Word) &&
                    token.text == text) {
                    found = op;
                    ++next;
                    break;
                }
            }
            if (!found) break;
            std::optional<Expr> right = (this->*operand)();
            // An operator was consumed, so a right side is required; the failed operand has
            // already recorded the message.
            if (!right) return std::nullopt;
            std::vector<Expr> operands;
            operands.push_back(std::move(*left));
            operands.push_back(std::move(*right));
            left = Operation(*found, std::move(operands));
        }
        return left;
    }

    // The loosest level, and the entry point for parentheses and arguments too. Each level takes
    // its operands from the next tighter one: $a or $b and $c groups as $a or ($b and $c).
    std::optional<Expr> ParseOr() {
        return Binary(&Parser::ParseXor, {{"||", Operator::Or}, {"or", Operator::Or}});
    }
    std::optional<Expr> ParseXor() {
        return Binary(&Parser::ParseAnd, {{"^", Operator::Xor}, {"xor", Operator::Xor}});
    }
    std::optional<Expr> ParseAnd() {
        return Binary(&Parser::ParseEq, {{"&&", Operator::And}, {"and", Operator::And}});
    }
    // Looser than the ordering comparisons, so 1 < 2 == true compares the result of 1 < 2 with
    // true.
    std::optional<Expr> ParseEq() {
        return Binary(&Parser::ParseCmp, {{"==", Operator::Equal},
                                          {"is", Operator::Equal},
                                          {"eq", Operator::Equal},
                                          {"!=", Operator::NotEqual},
                                          {"neq", Operator::NotEqual}});
    }
    std::optional<Expr> ParseCmp() {
        return Binary(&Parser::ParseAdd, {{"<", Operator::Less},
                                          {"lt", Operator::Less},
                                          {"<=", Operator::LessOrEqual},
                                          {"lte", Operator::LessOrEqual},
                                          {">", Operator::Greater},
                                          {"gt", Operator::Greater},
                                          {">=", Operator::GreaterOrEqual},
                                          {"gte", Operator::GreaterOrEqual}});
    }
    std::optional<Expr> ParseAdd() {
        return Binary(&Parser::ParseMul, {{"+", Operator::Add}, {"-", Operator::Subtract}});
    }
    std::optional<Expr> ParseMul() {
        return Binary(&Parser::ParseUnary,
                      {{"*", Operator::Multiply}, {"/", Operator::Divide}, {"%", Operator::Remainder}});
    }

    // Binds tighter than the binary operators: not $a == $b means (not $a) == $b. Calling itself
    // for the operand allows stacked operators such as !!$a.
    std::optional<Expr> ParseUnary() {
        if (++depth > kMaxDepth) return Fail("the expression is nested too deeply");
        std::optional<Expr> result;
        if (std::optional<std::string> op = Accept({"-", "!", "not"})) {
            std::optional<Expr> operand = ParseUnary();
            if (operand) {
                std::vector<Expr> operands;
                operands.push_back(std::move(*operand));
                result = Operation(*op == "-" ? Operator::Negate : Operator::Not, std::move(operands));
            }
        } else {
            result = ParsePrimary();
        }
        --depth;
        return result;
    }

    std::optional<Expr> ParsePrimary() {
        Token token = Peek();
        switch (token.kind) {
            case Token::Kind::End:
                return Fail("a value is missing");
            case Token::Kind::Number:
                ++next;
                // Number tokens carry no sign; -5 arrives as a Negate operation on 5.
                return Literal(token.number);
            case Token::Kind::String:
                ++next;
                return Literal(token.text);
            case Token::Kind::Variable: {
                ++next;
                Expr expr;
                expr.kind = Expr::Kind::Variable;
                expr.name = token.text;
                return expr;
            }
            case Token::Kind::Word:
                return ParseWord(token.text);
            case Token::Kind::Symbol:
                if (token.text == "(") {
                    ++next;
                    std::optional<Expr> inner = ParseOr();
                    if (!inner) return std::nullopt;
                    // Parentheses leave no node of their own, as their grouping is already in the
                    // shape of the tree.
                    if (!Accept({")"})) return Fail("a ')' is missing");
                    return inner;
                }
                return Fail("unexpected '" + token.text + "'");
        }
        return Fail("unexpected end");
    }

    // The three constants are matched exactly, in lower case. Any other word must open a call, and
    // its name goes into the tree without being looked up here.
    std::optional<Expr> ParseWord(const std::string& word) {
        ++next;
        if (word == "true") return Literal(true);
        if (word == "false") return Literal(false);
        if (word == "null") return Literal(Value());
        if (!Accept({"("}))
            return Fail("unknown word '" + word + "' (a variable starts with $, a text is quoted)");
        Expr call;
        call.kind = Expr::Kind::Call;
        call.name = word;
        // Accepts an empty argument list before the loop, which demands a value each time round;
        // f(1,) therefore fails at the closing parenthesis.
        if (Accept({")"})) return call;
        for (;;) {
            std::optional<Expr> argument = ParseOr();
            if (!argument) return std::nullopt;
            call.operands.push_back(std::move(*argument));
            if (Accept({")"})) return call;
            if (!Accept({","})) return Fail("a ',' or ')' is missing in the call of " + word);
        }
    }
};

}  // namespace

// Pass a fresh error: a detail left over from before would hide the parser's message. Empty or
// blank text fails with "a value is missing".
std::optional<Expr> ParseExpression(std::string_view text, ExpressionError& error) {
    std::vector<Token> tokens;
    if (!Tokenize(text, tokens, error)) return std::nullopt;
    return Parser(std::move(tokens), error).ParseAll();
}

// Does not check the character at open and does not count nested braces: the first } outside
// quotes ends the search. For {"}"} with open 0, the brace at 2 is quoted and the result is 4.
size_t FindInlineEnd(std::string_view text, size_t open) {
    bool inString = false;
    for (size_t i = open + 1; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so that \" does not close the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '}') {
            return i;
        }
    }
    return std::string_view::npos;
}

// A pos at or beyond the end is allowed and gives 0.
size_t VariableLength(std::string_view text, size_t pos) {
    if (pos >= text.size() || text[pos] != '$') return 0;
    size_t end = pos + 1;
    while (end < text.size() && IsVariableChar(text[end])) ++end;
    // A lone $ is not a name, so its length of 1 is reported as 0.
    return end - pos == 1 ? 0 : end - pos;
}

// Folds from the leaves up: for -(2 + 3) the sum gives 5 and Negate then gives -5. A single
// variable or call anywhere in the tree makes the whole fold fail.
std::optional<Value> EvaluateConstant(const Expr& expr, std::string& error) {
    switch (expr.kind) {
        case Expr::Kind::Literal:
            return expr.literal;
        case Expr::Kind::Variable:
        case Expr::Kind::Call:
            error = "the initial value must be a constant";
            return std::nullopt;
        case Expr::Kind::Operation: {
            std::vector<Value> operands;
            for (const Expr& operand : expr.operands) {
                std::optional<Value> value = EvaluateConstant(operand, error);
                if (!value) return std::nullopt;
                operands.push_back(std::move(*value));
            }
            // No operand count is passed, so the tree must hold as many operands as the operator
            // takes; the parser builds one for Negate and Not, two for the others.
            return Apply(expr.op, operands.data(), &error);
        }
    }
    return std::nullopt;
}

}  // namespace dialogue::compiler
