/*
 * Turns the parsed statements of one node into a flat list of stack instructions, with jump
 * targets kept as named labels beside the code. GenerateNode creates the Node and lends it to a
 * Generator, which walks the statement tree recursively and emits operands ahead of the
 * instruction that uses them. Its methods share a label counter and a current source line, which
 * is recorded with each instruction. Block has to run before End, because End appends the
 * instructions that close the node.
 */
#include "dialogue/compiler/internal/CodeGen.h"

namespace dialogue::compiler {
namespace {

// Merges the lambdas into one callable, so that std::visit picks the handler by the statement type
// held.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// Deduces the template arguments from the lambdas, whose types cannot be written out.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Holds the Node by reference, so the Node has to outlive it. Labels restart at L0 with each
// instance, so one generator serves one node.
class Generator {
public:
    explicit Generator(Node& node) : node(node) {}

    // The other emitting methods end up here, which keeps code and sourceLines the same length:
    // entry i of one belongs to entry i of the other.
    void Emit(Instruction instruction) {
        node.code.push_back(std::move(instruction));
        node.sourceLines.push_back(line);
    }
    void Emit(Opcode opcode, std::string text = {}) {
        Instruction instruction;
        instruction.opcode = opcode;
        instruction.text = std::move(text);
        Emit(std::move(instruction));
    }

    std::string NewLabel() { return "L" + std::to_string(labelCount++); }
    // Binds the label to the index of the next instruction: with 7 emitted so far, it maps to 7.
    // Labels placed in a row share an index, and End guarantees an instruction after a label that
    // closes the body.
    void Place(const std::string& label) { node.labels[label] = static_cast<int>(node.code.size()); }

    // The parameter type is qualified because this method's name hides the type Block inside the
    // class.
    void Block(const compiler::Block& block) {
        for (const Statement& statement : block) {
            line = statement.sourceLine;
            std::visit(Overloaded{
                           [&](const LineStatement& s) { Line(s.line); },
                           [&](const CommandStatement& s) { Emit(Opcode::RunCommand, s.text); },
                           [&](const SetStatement& s) { Set(s); },
                           [&](const CallStatement& s) {
                               Expression(s.call);
                               // The statement has no use for the call's result, so it is dropped.
                               Emit(Opcode::Pop);
                           },
                           [&](const IfStatement& s) { If(s); },
                           [&](const JumpStatement& s) {
                               if (s.target) {
                                   Expression(*s.target);
                               } else {
                                   Emit(Opcode::PushText, s.node);
                               }
                               Emit(Opcode::RunNode);
                           },
                           [&](const StopStatement&) { Emit(Opcode::Stop); },
                           [&](const OptionSetStatement& s) { OptionSet(s); },
                           [&](const NodeLinkStatement& s) { Option(s.line, s.destination); },
                       },
                       statement.content);
        }
    }

    // Links were added as options while the body was generated, so RunNode gets no name pushed
    // here, unlike in a jump statement.
    void End(bool hasLinks) {
        if (hasLinks) {
            Emit(Opcode::ShowOptions);
            Emit(Opcode::RunNode);
        } else {
            Emit(Opcode::Stop);
        }
    }

private:
    Node& node;
    int labelCount = 0;
    // Applies to whatever is emitted next. Nested blocks change it, so If and OptionSet set it
    // again after descending.
    int line = 0;

    // Emits in postorder: 1 + 2 * 3 gives push 1, push 2, push 3, Op Multiply, Op Add. Both sides
    // of And and Or are therefore evaluated, calls included.
    void Expression(const Expr& expr) {
        switch (expr.kind) {
            case Expr::Kind::Literal: {
                Instruction push;
                switch (expr.literal.GetKind()) {
                    case Value::Kind::Null:
                        push.opcode = Opcode::PushNull;
                        break;
                    case Value::Kind::Number:
                        push.opcode = Opcode::PushNumber;
                        push.number = *expr.literal.AsNumber();
                        break;
                    case Value::Kind::Text:
                        push.opcode = Opcode::PushText;
                        push.text = expr.literal.AsText();
                        break;
                    case Value::Kind::Flag:
                        push.opcode = Opcode::PushFlag;
                        push.flag = expr.literal.AsBool();
                        break;
                }
                Emit(std::move(push));
                return;
            }
            case Expr::Kind::Variable:
                Emit(Opcode::PushVariable, expr.name);
                return;
            case Expr::Kind::Call: {
                for (const Expr& argument : expr.operands) Expression(argument);
                Instruction call;
                call.opcode = Opcode::Call;
                call.text = expr.name;
                // The argument count varies by call, so it travels with the instruction; an
                // operator gets none.
                call.count = static_cast<int>(expr.operands.size());
                Emit(std::move(call));
                return;
            }
            case Expr::Kind::Operation: {
                for (const Expr& operand : expr.operands) Expression(operand);
                Instruction op;
                op.opcode = Opcode::Op;
                op.op = expr.op;
                Emit(std::move(op));
                return;
            }
        }
    }

    void Substitutions(const LineText& text) {
        for (const Expr& expr : text.substitutions) Expression(expr);
    }

    // The condition comes first, so when it is false the jump also passes over the substitutions
    // and any calls in them.
    void Line(const LineText& text) {
        std::string skip;
        if (text.condition) {
            skip = NewLabel();
            Expression(*text.condition);
            Emit(Opcode::JumpIfFalse, skip);
        }
        Substitutions(text);
        Instruction run;
        run.opcode = Opcode::RunLine;
        run.text = text.id;
        run.count = static_cast<int>(text.substitutions.size());
        run.tags = text.tags;
        Emit(std::move(run));
        if (text.condition) Place(skip);
    }

    // Unlike in Line, nothing is jumped over: substitutions are evaluated whatever the condition
    // gives, and the condition's value is pushed last, on top of them.
    void Option(const LineText& text, const std::string& destination) {
        Substitutions(text);
        if (text.condition) Expression(*text.condition);
        Instruction add;
        add.opcode = Opcode::AddOption;
        add.text = text.id;
        add.destination = destination;
        add.count = static_cast<int>(text.substitutions.size());
        // Tells that a condition value was pushed as well, since count covers the substitutions
        // alone.
        add.flag = text.condition.has_value();
        add.tags = text.tags;
        Emit(std::move(add));
    }

    void Set(const SetStatement& set) {
        // The old value goes first to become the left operand: a compound Subtract of 2 computes
        // variable - 2, not 2 - variable.
        if (set.compound) Emit(Opcode::PushVariable, set.variable);
        Expression(set.value);
        if (set.compound) {
            Instruction op;
            op.opcode = Opcode::Op;
            op.op = *set.compound;
            Emit(std::move(op));
        }
        Emit(Opcode::StoreVariable, set.variable);
        Emit(Opcode::Pop);
    }

    // For a condition and an else, end is L0 and the else starts at L1: a false condition jumps to
    // L1, and the first body finishes with a jump to L0.
    void If(const IfStatement& statement) {
        std::string end = NewLabel();
        for (size_t i = 0; i < statement.branches.size(); ++i) {
            const Branch& branch = statement.branches[i];
            line = branch.sourceLine;
            std::string nextBranch;
            if (branch.condition) {
                nextBranch = NewLabel();
                Expression(*branch.condition);
                Emit(Opcode::JumpIfFalse, nextBranch);
            }
            Block(branch.body);
            // The body moved the line on; the closing jump belongs to the branch header.
            line = branch.sourceLine;
            // The last branch falls through to end and needs no jump.
            if (i + 1 < statement.branches.size()) Emit(Opcode::JumpTo, end);
            if (!nextBranch.empty()) Place(nextBranch);
        }
        Place(end);
    }

    // Adds the options first, then shows them, then lays out their bodies one after another, each
    // under the label its option carries as destination.
    void OptionSet(const OptionSetStatement& set) {
        int setLine = line;
        std::string end = NewLabel();
        std::vector<std::string> targets;
        for (const ShortcutOption& option : set.options) {
            targets.push_back(NewLabel());
            line = option.line.sourceLine;
            Option(option.line, targets.back());
        }
        // Showing the options is attributed to the set, not to the last option added.
        line = setLine;
        Emit(Opcode::ShowOptions, end);
        Emit(Opcode::Jump);
        for (size_t i = 0; i < set.options.size(); ++i) {
            // targets was filled in option order, so index i matches the option and its body.
            Place(targets[i]);
            Block(set.options[i].body);
            line = set.options[i].line.sourceLine;
            if (i + 1 < set.options.size()) Emit(Opcode::JumpTo, end);
        }
        Place(end);
    }
};

}  // namespace

Node GenerateNode(const RawNode& raw, const ParsedBody& body) {
    Node node;
    node.name = raw.title;
    node.tags = raw.tags;
    Generator generator(node);
    generator.Block(body.statements);
    generator.End(body.hasLinks);
    return node;
}

}  // namespace dialogue::compiler
