#pragma once
// Internal to the program format: the byte-level pieces of an asset. Integers are unsigned
// LEB128 varints; numbers are IEEE single floats, little-endian. The reader never reads past
// its end and turns every shortfall into a failed read.
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dialogue::detail {

class ByteWriter {
public:
    std::string bytes;

    void Byte(uint8_t value) { bytes.push_back(static_cast<char>(value)); }
    void Varint(uint64_t value) {
        while (value >= 0x80) {
            Byte(static_cast<uint8_t>(value | 0x80));
            value >>= 7;
        }
        Byte(static_cast<uint8_t>(value));
    }
    void Float(float value) {
        uint32_t bits = std::bit_cast<uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<uint8_t>(bits >> shift));
    }
    void Raw(std::string_view text) { bytes.append(text); }
};

class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : rest(bytes) {}

    size_t Remaining() const { return rest.size(); }

    std::optional<uint8_t> Byte() {
        if (rest.empty()) return std::nullopt;
        uint8_t value = static_cast<uint8_t>(rest.front());
        rest.remove_prefix(1);
        return value;
    }
    // At most 32 bits; a longer or unfinished varint fails.
    std::optional<uint32_t> Varint() {
        uint64_t value = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            std::optional<uint8_t> byte = Byte();
            if (!byte) return std::nullopt;
            value |= static_cast<uint64_t>(*byte & 0x7F) << shift;
            if (!(*byte & 0x80)) {
                if (value > UINT32_MAX) return std::nullopt;
                return static_cast<uint32_t>(value);
            }
        }
        return std::nullopt;
    }
    // A count of items that take at least one byte each, so it cannot exceed what is left;
    // that bounds every reservation by the asset's size.
    std::optional<uint32_t> Count() {
        std::optional<uint32_t> count = Varint();
        if (!count || *count > rest.size()) return std::nullopt;
        return count;
    }
    std::optional<float> Float() {
        if (rest.size() < 4) return std::nullopt;
        uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(static_cast<uint8_t>(rest[i])) << (8 * i);
        rest.remove_prefix(4);
        return std::bit_cast<float>(bits);
    }
    std::optional<std::string_view> Raw(size_t size) {
        if (size > rest.size()) return std::nullopt;
        std::string_view out = rest.substr(0, size);
        rest.remove_prefix(size);
        return out;
    }

private:
    std::string_view rest;
};

}  // namespace dialogue::detail
