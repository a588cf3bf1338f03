// Reading and writing the serialised program (see Program.h for the layout).
#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <span>

#include "dialogue/program/Program.h"

namespace dialogue {
namespace {

using Json = nlohmann::ordered_json;

// The operands each opcode carries, in their serialised order.
enum class Operand { Text, Destination, Number, Count, Flag, Op, FallbackLabel, Tags };

// Drives both directions: InstructionToJson writes the operands in this order and ReadInstruction
// expects them in it. Tags must stay last in a list, since only the final operand may be left out.
// The spans point at static arrays and so outlive the call.
std::span<const Operand> OperandsOf(Opcode opcode) {
    using O = Operand;
    static constexpr O text[] = {O::Text};
    static constexpr O number[] = {O::Number};
    static constexpr O flag[] = {O::Flag};
    static constexpr O call[] = {O::Text, O::Count};
    static constexpr O op[] = {O::Op};
    static constexpr O line[] = {O::Text, O::Count, O::Tags};
    static constexpr O option[] = {O::Text, O::Destination, O::Count, O::Flag, O::Tags};
    static constexpr O fallback[] = {O::FallbackLabel};
    switch (opcode) {
        case Opcode::JumpTo:
        case Opcode::JumpIfFalse:
        case Opcode::PushText:
        case Opcode::PushVariable:
        case Opcode::StoreVariable:
        case Opcode::RunCommand:
            return text;
        case Opcode::PushNumber:
            return number;
        case Opcode::PushFlag:
            return flag;
        case Opcode::Call:
            return call;
        case Opcode::Op:
            return op;
        case Opcode::RunLine:
            return line;
        case Opcode::AddOption:
            return option;
        // The fallback label is kept in the text field like other labels, but has an operand of
        // its own because it may be absent, which is written as null.
        case Opcode::ShowOptions:
            return fallback;
        case Opcode::Jump:
        case Opcode::PushNull:
        case Opcode::Pop:
        case Opcode::RunNode:
        case Opcode::Stop:
            return {};
    }
    return {};
}

// The double whose shortest printing is the float's shortest printing ("0.1", not
// "0.10000000149011612"), unless that double would not read back as the same float.
double NumberForJson(float number) {
    char buffer[64];
    // to_chars writes the shortest digits that read back as this float and adds no terminator, so
    // the parse below is bounded by written.ptr. For 0.1f the buffer holds "0.1", which becomes
    // the double nearest to 0.1.
    auto written = std::to_chars(buffer, buffer + sizeof buffer, number);
    double wide = 0;
    std::from_chars(buffer, written.ptr, wide);
    // NaN is unequal to itself and so takes the plain conversion.
    return static_cast<float>(wide) == number ? wide : static_cast<double>(number);
}

// Each kind maps to a JSON type of its own, which lets ReadValue recover the kind without a tag.
Json ValueToJson(const Value& value) {
    switch (value.GetKind()) {
        case Value::Kind::Null:
            return nullptr;
        case Value::Kind::Number:
            return NumberForJson(*value.AsNumber());
        case Value::Kind::Text:
            return value.AsText();
        case Value::Kind::Flag:
            return value.AsBool();
    }
    return nullptr;
}

// Gives a flat list, the opcode's name followed by its operands. A Call of f with two arguments
// becomes ["Call", "f", 2].
Json InstructionToJson(const Instruction& instruction) {
    Json out = Json::array();
    out.push_back(std::string(NameOf(instruction.opcode)));
    for (Operand operand : OperandsOf(instruction.opcode)) {
        switch (operand) {
            case Operand::Text:
                out.push_back(instruction.text);
                break;
            case Operand::Destination:
                out.push_back(instruction.destination);
                break;
            case Operand::Number:
                out.push_back(NumberForJson(instruction.number));
                break;
            case Operand::Count:
                out.push_back(instruction.count);
                break;
            case Operand::Flag:
                out.push_back(instruction.flag);
                break;
            case Operand::Op:
                out.push_back(std::string(NameOf(instruction.op)));
                break;
            case Operand::FallbackLabel:
                // An empty text means there is no fallback. ReadOperand turns the null back into
                // an empty text.
                if (instruction.text.empty()) {
                    out.push_back(nullptr);
                } else {
                    out.push_back(instruction.text);
                }
                break;
            case Operand::Tags:
                // Untagged lines and options drop this operand altogether, and ReadInstruction
                // accepts the shorter list. An untagged RunLine has two operands instead of three.
                if (!instruction.tags.empty()) out.push_back(instruction.tags);
                break;
        }
    }
    return out;
}

Json NodeToJson(const Node& node) {
    // Pairs rather than an object: large objects read slowly, and pairs keep their order.
    std::vector<std::pair<int, std::string>> byIndex;
    for (const auto& [label, index] : node.labels) byIndex.emplace_back(index, label);
    // Orders labels by position in the code, then by name. Labels end at 4 and again at 0 come out
    // as [["again", 0], ["end", 4]].
    std::sort(byIndex.begin(), byIndex.end());
    Json labels = Json::array();
    for (const auto& [index, label] : byIndex) labels.push_back(Json::array({label, index}));
    Json code = Json::array();
    for (const Instruction& instruction : node.code) code.push_back(InstructionToJson(instruction));
    // The ordered JSON type keeps keys as inserted, so the order of these assignments is the order
    // in the output.
    Json out = Json::object();
    out["name"] = node.name;
    out["tags"] = node.tags;
    out["labels"] = std::move(labels);
    out["code"] = std::move(code);
    out["lines"] = node.sourceLines;
    return out;
}

// Reading: every check fails with a message naming where it was.
class ProgramReader {
public:
    // Holds the reason for the failure once Read has returned nothing. While an instruction is
    // being read it briefly carries ReadOperand's bare reason, which ReadInstruction then wraps
    // with the opcode and the place.
    std::string message;

    // Stops at the first failure. Format and version are tested before the contents, so a foreign
    // or differently versioned document is reported as such and not as a broken list.
    std::optional<Program> Read(const Json& root) {
        if (!root.is_object()) return Fail("the program is not a JSON object");
        const Json* format = Find(root, "format");
        // The type is tested before get, which throws on a mismatch. The checks below follow the
        // same order.
        if (!format || !format->is_string() || format->get<std::string>() != kProgramFormat) {
            return Fail("not a compiled dialogue program");
        }
        const Json* version = Find(root, "version");
        if (!version || !version->is_number_integer() || version->get<int64_t>() != kProgramVersion) {
            return Fail("unsupported program version");
        }
        Program program;
        const Json* declarations = Find(root, "declarations");
        if (!declarations || !declarations->is_array()) return Fail("\"declarations\" is not a list");
        std::set<std::string> declared;
        for (const Json& pair : *declarations) {
            if (!IsNamedPair(pair)) return Fail("a declaration is not a [name, value] pair");
            std::string name = pair[0].get<std::string>();
            // An empty optional means the JSON is unusable, while a JSON null gives a filled
            // optional holding a null value. A variable can thus be declared as null.
            std::optional<Value> initial = ReadValue(pair[1]);
            if (!initial) return Fail("declaration " + name + " has no plain value");
            if (!declared.insert(name).second) return Fail(name + " is declared twice");
            program.declarations.push_back({name, *initial});
        }
        const Json* nodes = Find(root, "nodes");
        if (!nodes || !nodes->is_array()) return Fail("\"nodes\" is not an array");
        std::set<std::string> names;
        for (const Json& json : *nodes) {
            std::optional<Node> node = ReadNode(json);
            // ReadNode has already set message together with its place; calling Fail here would
            // overwrite it.
            if (!node) return std::nullopt;
            where.clear();
            // where is cleared just above because it still names the node's last instruction,
            // which would otherwise prefix this message and those that follow.
            if (!names.insert(node->name).second) return Fail("node " + node->name + " appears twice");
            program.nodes.push_back(std::move(*node));
        }
        return program;
    }

private:
    // Empty while the top level is read, so those messages carry no prefix.
    std::string where;  // the node, and the instruction, being read

    // Returns nullopt so that a reader of any optional type can record the reason and leave in one
    // statement. With where at "node Start, instruction 3", the reason "unknown opcode Foo"
    // becomes "node Start, instruction 3: unknown opcode Foo".
    std::nullopt_t Fail(const std::string& why) {
        message = where.empty() ? why : where + ": " + why;
        return std::nullopt;
    }

    // Null means the key is absent; a key whose value is JSON null still gives a pointer. The
    // pointer refers into object, so it is good only while that object lives unchanged.
    static const Json* Find(const Json& object, const char* key) {
        auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }

    static std::optional<Value> ReadValue(const Json& json) {
        if (json.is_null()) return Value();
        if (json.is_boolean()) return Value(json.get<bool>());
        if (json.is_string()) return Value(json.get<std::string>());
        if (json.is_number()) {
            float narrow = static_cast<float>(json.get<double>());
            // Tested after narrowing, because a number such as 1e39 is finite as a double but too
            // large for a float.
            if (!std::isfinite(narrow)) return std::nullopt;
            return Value(narrow);
        }
        return std::nullopt;
    }

    static bool IsNamedPair(const Json& json) {
        return json.is_array() && json.size() == 2 && json[0].is_string();
    }

    // Appends to out as it goes, so a failure can leave the earlier items there. The callers then
    // give up the whole node or instruction.
    static bool ReadTexts(const Json& json, std::vector<std::string>& out) {
        if (!json.is_array()) return false;
        for (const Json& item : json) {
            if (!item.is_string()) return false;
            out.push_back(item.get<std::string>());
        }
        return true;
    }

    // The order of the steps matters. The name comes first so that later messages can name the
    // node, the code list is located before the labels because their range depends on its size,
    // and the labels are complete before any instruction is read because jumps are checked against
    // them.
    std::optional<Node> ReadNode(const Json& json) {
        where.clear();
        if (!json.is_object()) return Fail("a node is not an object");
        Node node;
        const Json* name = Find(json, "name");
        if (!name || !name->is_string() || !IsValidNodeName(name->get<std::string>())) {
            return Fail("a node has no valid name");
        }
        node.name = name->get<std::string>();
        where = "node " + node.name;
        const Json* tags = Find(json, "tags");
        if (!tags || !ReadTexts(*tags, node.tags)) return Fail("\"tags\" is not a list of texts");
        const Json* code = Find(json, "code");
        if (!code || !code->is_array()) return Fail("\"code\" is not an array");
        const Json* labels = Find(json, "labels");
        if (!labels || !labels->is_array()) return Fail("\"labels\" is not a list");
        for (const Json& pair : *labels) {
            if (!IsNamedPair(pair)) return Fail("a label is not a [name, index] pair");
            std::string label = pair[0].get<std::string>();
            const Json& index = pair[1];
            // With three instructions the valid indices are 0 to 2. A node with no code can
            // therefore have no labels.
            if (!index.is_number_integer() || index.get<int64_t>() < 0 ||
                index.get<int64_t>() >= static_cast<int64_t>(code->size())) {
                return Fail("label " + label + " points outside the code");
            }
            // emplace leaves an existing label alone and reports false, so a repeated name is
            // refused instead of silently replacing the first index.
            if (!node.labels.emplace(label, index.get<int>()).second)
                return Fail("label " + label + " appears twice");
        }
        const Json* lines = Find(json, "lines");
        if (!lines || !lines->is_array() || lines->size() != code->size()) {
            return Fail("\"lines\" does not match the code");
        }
        for (const Json& line : *lines) {
            // The upper bound is checked on 64 bits so that the conversion to int below cannot
            // lose anything.
            if (!line.is_number_integer() || line.get<int64_t>() < 0 || line.get<int64_t>() > INT32_MAX) {
                return Fail("a source line is not a line number");
            }
            node.sourceLines.push_back(line.get<int>());
        }
        for (size_t i = 0; i < code->size(); ++i) {
            where = "node " + node.name + ", instruction " + std::to_string(i);
            std::optional<Instruction> instruction = ReadInstruction((*code)[i], node);
            if (!instruction) return std::nullopt;
            node.code.push_back(std::move(*instruction));
        }
        return node;
    }

    // Needs the node's labels to be filled in already. It returns a complete instruction or
    // nothing, and the fields its opcode does not use keep their defaults.
    std::optional<Instruction> ReadInstruction(const Json& json, const Node& node) {
        if (!json.is_array() || json.empty() || !json[0].is_string()) return Fail("not an opcode list");
        std::string name = json[0].get<std::string>();
        auto found = std::find(kOpcodeNames.begin(), kOpcodeNames.end(), name);
        if (found == kOpcodeNames.end()) return Fail("unknown opcode " + name);
        Instruction instruction;
        // The position in kOpcodeNames is taken as the opcode's value, so that table has to follow
        // the order of the enum.
        instruction.opcode = static_cast<Opcode>(found - kOpcodeNames.begin());
        std::span<const Operand> operands = OperandsOf(instruction.opcode);
        bool tagsOptional = !operands.empty() && operands.back() == Operand::Tags;
        size_t given = json.size() - 1;
        // The first element is the opcode's name and is not counted. RunLine lists three operands,
        // so three or, without tags, two are accepted; Call lists two with no tags among them, so
        // one is refused.
        if (given != operands.size() && !(tagsOptional && given + 1 == operands.size())) {
            return Fail(name + " has the wrong number of operands");
        }
        for (size_t i = 0; i < given; ++i) {
            // message holds the bare reason here and is copied into the argument before Fail
            // replaces it, giving for example "RunCommand: expects a text" after the place.
            if (!ReadOperand(operands[i], json[i + 1], instruction)) return Fail(name + ": " + message);
        }
        // Covers the opcodes that carry their label in text. Jump takes its label from the stack
        // when it runs, and an option's destination may be a node name instead, so neither is
        // checked here.
        bool usesLabel = instruction.opcode == Opcode::JumpTo || instruction.opcode == Opcode::JumpIfFalse ||
                         (instruction.opcode == Opcode::ShowOptions && !instruction.text.empty());
        if (usesLabel && !node.labels.contains(instruction.text)) {
            return Fail(name + " names an unknown label " + instruction.text);
        }
        return instruction;
    }

    // Sets message (without the place) and answers false when the operand is not what it should be.
    bool ReadOperand(Operand operand, const Json& value, Instruction& instruction) {
        // Sets message directly instead of calling Fail, because ReadInstruction adds the place
        // and adding it here too would print it twice.
        auto wrong = [&](const char* expected) {
            message = std::string("expects ") + expected;
            return false;
        };
        switch (operand) {
            case Operand::Text:
            case Operand::Destination:
                if (!value.is_string()) return wrong("a text");
                (operand == Operand::Text ? instruction.text : instruction.destination) =
                    value.get<std::string>();
                return true;
            case Operand::Number: {
                // ReadValue also accepts texts, flags and null, so the type is tested first. That
                // also guarantees that the value read back below is a number.
                std::optional<Value> number = value.is_number() ? ReadValue(value) : std::nullopt;
                if (!number) return wrong("a finite number");
                instruction.number = *number->AsNumber();
                return true;
            }
            case Operand::Count:
                // Keeps counts within the 0 to 65535 that Instruction.h gives for the operand. A
                // number written as 2.0 is not an integer to the JSON library and is refused.
                if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() > 65535) {
                    return wrong("a count");
                }
                instruction.count = value.get<int>();
                return true;
            case Operand::Flag:
                if (!value.is_boolean()) return wrong("a flag");
                instruction.flag = value.get<bool>();
                return true;
            case Operand::Op: {
                std::optional<Operator> op =
                    value.is_string() ? OperatorFromName(value.get<std::string>()) : std::nullopt;
                if (!op) return wrong("an operator name");
                instruction.op = *op;
                return true;
            }
            case Operand::FallbackLabel:
                if (!value.is_null() && !value.is_string()) return wrong("a label or null");
                // For null the text keeps its default, the empty string, which ReadInstruction
                // treats as having no label to look up.
                if (value.is_string()) instruction.text = value.get<std::string>();
                return true;
            case Operand::Tags:
                if (!ReadTexts(value, instruction.tags)) return wrong("a list of tags");
                return true;
        }
        return wrong("a known operand");
    }
};

}  // namespace

bool IsValidNodeName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '.' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// Lists keep the order they have in the program, so equal programs give the same bytes.
std::string SerializeProgram(const Program& program) {
    Json declarations = Json::array();
    for (const Declaration& declaration : program.declarations) {
        // The value is written even when it is null, as ["$x", null], since the reader insists on
        // exactly two elements.
        declarations.push_back(Json::array({declaration.name, ValueToJson(declaration.value)}));
    }
    Json nodes = Json::array();
    for (const Node& node : program.nodes) nodes.push_back(NodeToJson(node));
    Json root = Json::object();
    root["format"] = std::string(kProgramFormat);
    root["version"] = kProgramVersion;
    root["declarations"] = std::move(declarations);
    root["nodes"] = std::move(nodes);
    // Texts come from validated UTF-8; replacing instead of throwing keeps this call safe anyway.
    return root.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Failures of every kind caught here end in an empty result, with the reason in error when it is
// given. On success error is left untouched.
std::optional<Program> ParseProgram(std::string_view bytes, std::string* error) {
    try {
        // The last argument turns off exceptions for malformed text, which then shows up as a
        // discarded value.
        Json root = Json::parse(bytes, nullptr, false);
        if (root.is_discarded()) {
            if (error) *error = "the program is not valid JSON";
            return std::nullopt;
        }
        ProgramReader reader;
        std::optional<Program> program = reader.Read(root);
        if (!program && error) *error = reader.message;
        return program;
    } catch (const std::exception& e) {
        // Catches what the library or an allocation throws outside the reader's own checks, so
        // callers need only look at the result.
        if (error) *error = std::string("the program could not be read: ") + e.what();
        return std::nullopt;
    }
}

}  // namespace dialogue
