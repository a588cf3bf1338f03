#pragma once
// Internal to the compiler: the parsed form of a node body, in source order.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "dialogue/program/Operators.h"
#include "dialogue/program/Value.h"

namespace dialogue::compiler {

struct Expr {
    enum class Kind { Literal, Variable, Call, Operation };
    Kind kind = Kind::Literal;
    Value literal;                // Literal
    std::string name;             // Variable ("$" included) or function
    Operator op = Operator::Add;  // Operation
    std::vector<Expr> operands;   // Call arguments or Operation operands
};

// The text of a line or option, with its id already assigned.
struct LineText {
    int sourceLine = 0;
    std::string id;
    std::string text;                 // markers {0}, {1}... in place of the inline expressions
    std::vector<Expr> substitutions;  // the inline expressions, in order
    std::vector<std::string> tags;    // without "#"; the line id tag is not among them
    std::optional<Expr> condition;    // a trailing <<if expr>>
};

struct Statement;
using Block = std::vector<Statement>;

struct LineStatement {
    LineText line;
};
struct CommandStatement {
    std::string text;
};
struct SetStatement {
    std::string variable;
    std::optional<Operator> compound;  // += -= *= /= %=
    Expr value;
};
struct CallStatement {
    Expr call;
};
struct Branch {
    int sourceLine = 0;
    std::optional<Expr> condition;  // none for else
    Block body;
};
struct IfStatement {
    std::vector<Branch> branches;
};
struct JumpStatement {
    std::string node;            // a literal name...
    std::optional<Expr> target;  // ...or an expression giving it
};
struct StopStatement {};
struct ShortcutOption {
    LineText line;
    Block body;
};
struct OptionSetStatement {
    std::vector<ShortcutOption> options;
};
struct NodeLinkStatement {
    LineText line;
    std::string destination;
};

struct Statement {
    int sourceLine = 0;
    std::variant<LineStatement, CommandStatement, SetStatement, CallStatement, IfStatement, JumpStatement,
                 StopStatement, OptionSetStatement, NodeLinkStatement>
        content;
};

}  // namespace dialogue::compiler
