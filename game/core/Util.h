#pragma once
// Core::Util: small stateless helpers that nearly every screen calls: number texts,
// Roman numerals, cloud-safe keys, digests, version numbers, list helpers and the wipe
// of the player's local data. Number texts follow a culture given by the caller, English
// by default: the game never asks the machine's locale (it only has C and POSIX).
// Main thread only.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Core {

// The separators of one number culture.
struct NumberCulture {
    std::string groupSeparator = ",";
    std::string decimalSeparator = ".";
    std::size_t groupSize = 3;

    static const NumberCulture& English();
};

class Util {
public:
    Util() = delete;

    // Thousands grouped; a whole number, or exactly two decimals: 1234.5 -> "1,234.50".
    // Halves round to the nearest even digit of the exact binary value.
    static std::string NumberToString(double number, bool decimals,
                                      const NumberCulture& culture = NumberCulture::English());
    // 1 to 3999 as a Roman numeral; "" outside that range.
    static std::string NumberToRoman(int number);
    // The first character upper-cased (letters of Latin, Greek and Cyrillic), the rest as is.
    static std::string MakeFirstLetterUpperCase(std::string_view text);
    // The whole text upper-cased the same way (markup tags read the same in either case).
    static std::string ToUpperCase(std::string_view text);

    // Every "." written as "@", the form keys take in the cloud database.
    static std::string ToFirebaseKey(std::string_view key);

    // v raised to min, then lowered to max (so max wins when min exceeds it).
    static int Clamp(int v, int min, int max);

    // "a.b.c" of three decimal numbers, surrounding blanks ignored: 100 * a + 10 * b + c;
    // 0 when it cannot be read. Pieces after the third are ignored.
    static int VersionNumber(std::string_view versionText);

    // The element at index, or the element type's empty value outside the list.
    template <class T>
    static T TryGetValue(const std::vector<T>& list, int index);

    // Ten exchanges of two positions drawn independently from the whole list.
    template <class T>
    static void Shuffle(std::vector<T>& list);
    // A uniform draw from 0 to count - 1 of the game's shared generator; count above 0.
    static std::size_t RandomIndex(std::size_t count);
};

template <class T>
T Util::TryGetValue(const std::vector<T>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return T{};
    return list[static_cast<std::size_t>(index)];
}

template <class T>
void Util::Shuffle(std::vector<T>& list) {
    if (list.size() < 2) return;
    for (int step = 0; step < 10; ++step) {
        const std::size_t a = RandomIndex(list.size());
        const std::size_t b = RandomIndex(list.size());
        std::iter_swap(list.begin() + a, list.begin() + b);
    }
}

}  // namespace Core
