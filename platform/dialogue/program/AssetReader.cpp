// Reading an asset (see Asset.h for the layout). Every count, index and kind is checked before
// it is used; a failure names where it was.
#include <cmath>
#include <unordered_set>

#include "dialogue/program/Asset.h"
#include "dialogue/program/Utf8.h"
#include "dialogue/program/internal/Bytes.h"

namespace dialogue {
namespace {

// Tested before the magic, so that a JSON asset gets the advice to compile again and is not called
// an unknown file.
constexpr std::string_view kJsonAsset = R"({"program":{"format":"dlgprog","version":)";

// Reads an asset front to back through one ByteReader, each step starting where the last one
// stopped. A step that fails sets message and answers false, and its callers pass that false
// straight up. The reader's position is never reset, so an object serves for one Read.
class AssetReader {
public:
    // The cause of the failure, of use only after Read has answered nothing.
    std::string message;

    explicit AssetReader(std::string_view bytes) : bytes(bytes), in(bytes) {}

    std::optional<CompiledProgramAsset> Read() {
        auto program = std::make_shared<Program>();
        CompiledProgramAsset asset;
        // The order is that of the bytes, and the || chain stops at the first failure. The pool
        // has to come first because everything after it names its texts by index into it.
        if (!ReadHeader() || !ReadPool() || !ReadDeclarations(*program) || !ReadNodes(*program)) {
            return std::nullopt;
        }
        if (!ReadTable(asset)) return std::nullopt;
        // Left-over bytes are refused, so an asset with something appended does not pass as whole.
        if (in.Remaining() != 0) {
            Fail("the asset goes on after its end");
            return std::nullopt;
        }
        asset.program = std::move(program);
        return asset;
    }

private:
    std::string_view bytes;
    detail::ByteReader in;
    std::string_view block;                // every text of the asset
    std::vector<StringTable::Span> spans;  // the pool: each text's place in the block
    // Where a failure was: the node and the instruction being read, when there are.
    std::string_view nodeName;
    // Set only while a node's instructions are read, so that other failures do not name one.
    std::optional<uint32_t> instructionIndex;

    // Puts the place before the cause, as in "node Start, instruction 3: unknown opcode 200", or
    // gives the cause alone outside a node. It always answers false, so a check can return its
    // result directly.
    bool Fail(const std::string& why) {
        message.clear();
        if (!nodeName.empty()) message = "node " + std::string(nodeName);
        if (!nodeName.empty() && instructionIndex)
            message += ", instruction " + std::to_string(*instructionIndex);
        message += message.empty() ? why : ": " + why;
        return false;
    }
    bool Truncated() { return Fail("the asset ends too early"); }

    bool ReadHeader() {
        if (bytes.starts_with(kJsonAsset))
            return Fail("unsupported program version 1; compile the script again");
        // When too few bytes are left, Raw gives an empty optional, which compares unequal to the
        // magic, so a very short file fails here too.
        if (in.Raw(kAssetMagic.size()) != kAssetMagic) return Fail("not a compiled dialogue program");
        std::optional<uint32_t> version = in.Varint();
        if (!version) return Truncated();
        if (*version != kAssetVersion) {
            return Fail("unsupported program version " + std::to_string(*version) +
                        "; compile the script again");
        }
        return true;
    }

    bool ReadPool() {
        std::optional<uint32_t> count = in.Count();
        if (!count) return Fail("the text pool is larger than the asset");
        spans.reserve(*count);
        // 64 bits wide, so adding a 32-bit size cannot wrap before the sum is compared with the
        // bytes left.
        uint64_t total = 0;
        for (uint32_t i = 0; i < *count; ++i) {
            std::optional<uint32_t> size = in.Varint();
            if (!size) return Truncated();
            // A text's offset is the sum of the sizes before it: sizes 5 and 3 give the spans {0,
            // 5} and {5, 3}.
            spans.push_back({static_cast<uint32_t>(total), *size});
            total += *size;
            if (total > in.Remaining()) return Fail("the text pool is larger than the asset");
        }
        // The last check in the loop ran with all lengths read and only the texts and later
        // sections ahead, so total bytes are known to be there.
        block = *in.Raw(total);
        // Text by text: a sequence split across two texts is whole in the block but in neither.
        for (size_t i = 0; i < spans.size(); ++i) {
            if (FirstInvalidUtf8Line(block.substr(spans[i].offset, spans[i].size))) {
                return Fail("text " + std::to_string(i) + " of the pool is not valid UTF-8");
            }
        }
        return true;
    }

    // The view points into the block and lasts no longer than the bytes being read. The overload
    // for std::string makes a copy for parts of the program that own their text.
    bool Text(std::string_view& out) {
        std::optional<uint32_t> index = in.Varint();
        if (!index) return Truncated();
        if (*index >= spans.size()) return Fail("a text index points outside the pool");
        out = block.substr(spans[*index].offset, spans[*index].size);
        return true;
    }
    bool Text(std::string& out) {
        std::string_view text;
        if (!Text(text)) return false;
        out = text;
        return true;
    }
    bool Texts(std::vector<std::string>& out) {
        std::optional<uint32_t> count = in.Count();
        if (!count) return Truncated();
        out.resize(*count);
        for (std::string& text : out) {
            if (!Text(text)) return false;
        }
        return true;
    }

    // Kind 0 leaves the value as the declaration was made. A number that is not finite, a flag
    // above 1 and an unknown kind all leave the switch for the one failure at the end, which needs
    // the name to have been read already.
    bool ReadValue(Declaration& declaration) {
        std::optional<uint8_t> kind = in.Byte();
        if (!kind) return Truncated();
        switch (*kind) {
            case 0:
                return true;
            case 1: {
                std::optional<float> number = in.Float();
                if (!number) return Truncated();
                if (!std::isfinite(*number)) break;
                declaration.value = *number;
                return true;
            }
            case 2: {
                std::string_view text;
                if (!Text(text)) return false;
                declaration.value = text;
                return true;
            }
            case 3: {
                std::optional<uint8_t> flag = in.Byte();
                if (!flag) return Truncated();
                if (*flag > 1) break;
                declaration.value = *flag == 1;
                return true;
            }
        }
        return Fail("declaration " + declaration.name + " has no plain value");
    }

    bool ReadDeclarations(Program& program) {
        std::optional<uint32_t> count = in.Count();
        if (!count) return Truncated();
        std::unordered_set<std::string_view> declared;
        // More than a saving: declared holds views of the names inside this vector. If it grew in
        // the loop, its strings would move and the views of short ones would dangle.
        program.declarations.reserve(*count);
        for (uint32_t i = 0; i < *count; ++i) {
            Declaration declaration;
            if (!Text(declaration.name) || !ReadValue(declaration)) return false;
            program.declarations.push_back(std::move(declaration));
            // Inserted after the push so that the view refers to the stored name and not to the
            // local declaration, which ends with this pass.
            if (!declared.insert(program.declarations.back().name).second) {
                return Fail(program.declarations.back().name + " is declared twice");
            }
        }
        return true;
    }

    bool ReadNodes(Program& program) {
        std::optional<uint32_t> count = in.Count();
        if (!count) return Truncated();
        // Holds copies, unlike the set for declarations, because program.nodes may reallocate as
        // it grows.
        std::unordered_set<std::string> names;
        for (uint32_t i = 0; i < *count; ++i) {
            Node node;
            if (!ReadNode(node)) return false;
            // nodeName is a view of node.name, which is moved away below. Clearing it also keeps
            // failures in later sections from being blamed on this node.
            nodeName = {};
            if (!names.insert(node.name).second) return Fail("node " + node.name + " appears twice");
            program.nodes.push_back(std::move(node));
        }
        return true;
    }

    bool ReadNode(Node& node) {
        if (!Text(node.name)) return false;
        // Checked before nodeName is set, so a failure message does not carry an invalid name as
        // its place.
        if (!IsValidNodeName(node.name)) return Fail("a node has no valid name");
        nodeName = node.name;
        if (!Texts(node.tags)) return false;
        std::optional<uint32_t> size = in.Count();
        // Both counts stand before the labels, as the label check needs the code size. If the
        // first is missing the second is not read, and one test covers both.
        std::optional<uint32_t> labels = size ? in.Count() : std::nullopt;
        if (!labels) return Truncated();
        for (uint32_t i = 0; i < *labels; ++i) {
            std::string label;
            if (!Text(label)) return false;
            std::optional<uint32_t> index = in.Varint();
            if (!index) return Truncated();
            // A label must name an existing instruction. With 4 instructions 3 is the highest
            // index, and a node without code can have no labels.
            if (*index >= *size) return Fail("label " + label + " points outside the code");
            if (!node.labels.emplace(label, static_cast<int>(*index)).second) {
                return Fail("label " + label + " appears twice");
            }
        }
        // By now all labels are known, so each instruction can have its jump checked as it is
        // read, forward jumps included.
        node.code.resize(*size);
        for (uint32_t i = 0; i < *size; ++i) {
            instructionIndex = i;
            if (!ReadInstruction(node.code[i], node)) return false;
        }
        // The source lines come after the code, so their failures should name the node alone.
        instructionIndex.reset();
        node.sourceLines.resize(*size);
        // Wider than the int it ends in, so a large difference shows up in the range check and
        // does not overflow.
        int64_t line = 0;
        for (int& out : node.sourceLines) {
            std::optional<uint32_t> zigzag = in.Varint();
            if (!zigzag) return Truncated();
            line +=
                (*zigzag & 1) ? -static_cast<int64_t>(*zigzag >> 1) - 1 : static_cast<int64_t>(*zigzag >> 1);
            if (line < 0 || line > INT32_MAX) return Fail("a source line is not a line number");
            out = static_cast<int>(line);
        }
        return true;
    }

    // The opcode's entry decides which operands follow and in what order; nothing in the bytes
    // marks them. An entry that differs from what the writer used would shift every read after it.
    bool ReadInstruction(Instruction& instruction, const Node& node) {
        std::optional<uint8_t> byte = in.Byte();
        if (!byte) return Truncated();
        const OpcodeInfo* info = FindOpcode(*byte);
        if (!info) return Fail("unknown opcode " + std::to_string(*byte));
        instruction.opcode = info->opcode;
        for (Operand operand : info->operands) {
            if (!ReadOperand(operand, info->name, instruction)) return false;
        }
        // The two jumps always need a label, ShowOptions only when its text is not empty. Checking
        // here means that a loaded program has no such instruction naming a label its node lacks.
        bool usesLabel = instruction.opcode == Opcode::JumpTo || instruction.opcode == Opcode::JumpIfFalse ||
                         (instruction.opcode == Opcode::ShowOptions && !instruction.text.empty());
        if (usesLabel && !node.labels.contains(instruction.text)) {
            return Fail(std::string(info->name) + " names an unknown label " + instruction.text);
        }
        return true;
    }

    bool ReadOperand(Operand operand, std::string_view opcode, Instruction& instruction) {
        auto wrong = [&](const char* what) { return Fail(std::string(opcode) + ": " + what); };
        // Reads one byte and hands it to use, or fails if there is none. Each use has to return
        // bool, to match Truncated.
        auto byteOr = [&](auto use) {
            std::optional<uint8_t> byte = in.Byte();
            return byte ? use(*byte) : Truncated();
        };
        switch (operand) {
            case Operand::Text:
                return Text(instruction.text);
            case Operand::Destination:
                return Text(instruction.destination);
            case Operand::Number: {
                std::optional<float> number = in.Float();
                if (!number) return Truncated();
                if (!std::isfinite(*number)) return wrong("expects a finite number");
                instruction.number = *number;
                return true;
            }
            case Operand::Count: {
                std::optional<uint32_t> count = in.Varint();
                if (!count) return Truncated();
                // The limit also keeps the cast to int from changing the value.
                if (*count > 65535) return wrong("expects a count");
                instruction.count = static_cast<int>(*count);
                return true;
            }
            case Operand::Flag:
                return byteOr([&](uint8_t flag) {
                    if (flag > 1) return wrong("expects a flag");
                    instruction.flag = flag == 1;
                    return true;
                });
            case Operand::Op:
                return byteOr([&](uint8_t value) {
                    std::optional<Operator> op = FindOperator(value);
                    if (!op) return wrong("expects an operator");
                    instruction.op = *op;
                    return true;
                });
            case Operand::Tags:
                return Texts(instruction.tags);
        }
        // Reached only when operand is none of the cases above, since each of those returns.
        return wrong("expects a known operand");
    }

    // The table keeps the whole pool as its block, so its rows point into it as they are.
    bool ReadTable(CompiledProgramAsset& asset) {
        std::optional<uint32_t> count = in.Count();
        if (!count) return Truncated();
        if (*count == 0) return true;
        // Sized up front and filled by index, so rows keep the order they have in the asset.
        std::vector<std::pair<StringTable::Span, StringTable::Span>> rows(*count);
        std::unordered_set<std::string_view> ids;
        ids.reserve(*count);
        for (uint32_t i = 0; i < *count; ++i) {
            std::optional<uint32_t> id = in.Varint();
            std::optional<uint32_t> text = id ? in.Varint() : std::nullopt;
            if (!text) return Truncated();
            if (*id >= spans.size() || *text >= spans.size())
                return Fail("a text index points outside the pool");
            std::string_view idText = block.substr(spans[*id].offset, spans[*id].size);
            if (idText.empty()) return Fail("string table: row " + std::to_string(i + 1) + " has no id");
            // Compares the texts and not their indices, because two pool entries may hold the same
            // text.
            if (!ids.insert(idText).second) {
                return Fail("string table: line id " + std::string(idText) + " appears twice");
            }
            rows[i] = {spans[*id], spans[*text]};
        }
        // The table gets its own copy of the block, so it does not depend on the caller's bytes.
        // The spans are offsets, not pointers, and fit the copy unchanged.
        asset.baseStringTable = std::make_shared<const StringTable>(std::string(block), std::move(rows));
        return true;
    }
};

}  // namespace

// Uses a new reader for each call. error may be null, and it is written only on failure, so an old
// message in it survives a success.
std::optional<CompiledProgramAsset> ReadAsset(std::string_view bytes, std::string* error) {
    AssetReader reader(bytes);
    std::optional<CompiledProgramAsset> asset = reader.Read();
    if (!asset && error) *error = reader.message;
    return asset;
}

}  // namespace dialogue
