// Writing an asset (see Asset.h for the layout). Texts enter the pool in the order the writer
// first meets them, which keeps the bytes deterministic.
#include <algorithm>
#include <cassert>
#include <unordered_map>

#include "dialogue/program/Asset.h"
#include "dialogue/program/internal/Bytes.h"

namespace dialogue {
namespace {

// Builds one asset in memory. body collects everything after the pool, while indices and pool grow
// as texts are met. Nothing resets these three between calls, so a writer serves a single Write,
// and WriteAsset creates a fresh one each time.
class AssetWriter {
public:
    // Pool, then body: the pool is only complete once the body is written.
    std::string Write(const CompiledProgramAsset& asset) {
        // An asset without a program is written as an empty one: zero declarations and zero nodes,
        // followed by the string table as usual.
        static const Program kEmpty;
        const Program& program = asset.program ? *asset.program : kEmpty;
        body.Varint(program.declarations.size());
        for (const Declaration& declaration : program.declarations) {
            String(declaration.name);
            WriteValue(declaration.value);
        }
        body.Varint(program.nodes.size());
        for (const Node& node : program.nodes) WriteNode(node);
        const StringTable* table = asset.baseStringTable.get();
        // A missing table and an empty one give the same bytes, a count of 0.
        body.Varint(table ? table->Size() : 0);
        for (size_t i = 0; table && i < table->Size(); ++i) {
            String((*table)[i].id);
            String((*table)[i].text);
        }

        detail::ByteWriter out;
        out.Raw(kAssetMagic);
        out.Varint(kAssetVersion);
        out.Varint(pool.size());
        // All lengths come before the first character, so the texts need no separators. A pool of
        // "Hi" and "Start" gives count 2, lengths 2 and 5, then HiStart.
        for (const std::string* text : pool) out.Varint(text->size());
        for (const std::string* text : pool) out.Raw(*text);
        out.Raw(body.bytes);
        return std::move(out.bytes);
    }

private:
    detail::ByteWriter body;
    std::unordered_map<std::string, uint32_t> indices;
    // The pointers stay valid while indices grows, because an unordered_map does not move its
    // elements when it rehashes.
    std::vector<const std::string*> pool;  // the keys of indices, in index order

    void String(std::string_view text) {
        // The pool's current size is the index a new text will get. A known text leaves the map
        // unchanged and yields its first index, so writing "a", "b", "a" puts 0, 1, 0 in the body.
        auto [it, added] = indices.emplace(text, static_cast<uint32_t>(pool.size()));
        if (added) pool.push_back(&it->first);
        body.Varint(it->second);
    }

    void Strings(const std::vector<std::string>& texts) {
        body.Varint(texts.size());
        for (const std::string& text : texts) String(text);
    }

    void WriteValue(const Value& value) {
        switch (value.GetKind()) {
            case Value::Kind::Null:
                body.Byte(0);
                break;
            case Value::Kind::Number:
                body.Byte(1);
                body.Float(*value.AsNumber());
                break;
            case Value::Kind::Text:
                body.Byte(2);
                String(value.AsText());
                break;
            case Value::Kind::Flag:
                body.Byte(3);
                body.Byte(value.AsBool() ? 1 : 0);
                break;
        }
    }

    void WriteNode(const Node& node) {
        // Only the code's size is written, and it stands for the number of source lines too, so
        // the two lists must have equal length.
        assert(node.sourceLines.size() == node.code.size());
        String(node.name);
        Strings(node.tags);
        body.Varint(node.code.size());
        std::vector<std::pair<int, std::string_view>> labels;
        for (const auto& [label, index] : node.labels) labels.emplace_back(index, label);
        // Sorts by instruction index, then by name for labels that share one; the map itself is
        // ordered by name. Labels a at 5 and b at 2 are written b, a.
        std::sort(labels.begin(), labels.end());
        body.Varint(labels.size());
        for (const auto& [index, label] : labels) {
            String(label);
            body.Varint(static_cast<uint32_t>(index));
        }
        for (const Instruction& instruction : node.code) WriteInstruction(instruction);
        int64_t previous = 0;
        for (int line : node.sourceLines) {
            int64_t delta = line - previous;
            body.Varint(static_cast<uint64_t>(delta < 0 ? -2 * delta - 1 : 2 * delta));
            previous = line;
        }
    }

    void WriteInstruction(const Instruction& instruction) {
        body.Byte(static_cast<uint8_t>(instruction.opcode));
        // The opcode byte alone decides which fields follow and in what order, so no operand count
        // is written. Changing a row of kOpcodes therefore changes the bytes.
        for (Operand operand : OperandsOf(instruction.opcode)) {
            switch (operand) {
                case Operand::Text:
                    String(instruction.text);
                    break;
                case Operand::Destination:
                    String(instruction.destination);
                    break;
                case Operand::Number:
                    body.Float(instruction.number);
                    break;
                case Operand::Count:
                    body.Varint(static_cast<uint32_t>(instruction.count));
                    break;
                case Operand::Flag:
                    body.Byte(instruction.flag ? 1 : 0);
                    break;
                case Operand::Op:
                    body.Byte(static_cast<uint8_t>(instruction.op));
                    break;
                case Operand::Tags:
                    Strings(instruction.tags);
                    break;
            }
        }
    }
};

}  // namespace

std::string WriteAsset(const CompiledProgramAsset& asset) {
    return AssetWriter().Write(asset);
}

}  // namespace dialogue
