/*
 * Turns numbers into grouped or Roman text, reads version texts, trims and clamps, and draws
 * random indexes. The functions work from their arguments alone, except that RandomIndex shares
 * one generator and English one culture object, both built on first use. Input that a conversion
 * does not accept yields an empty string or 0, not an exception.
 */
#include "game/core/helpers/Util.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <utility>

namespace Core {

const NumberCulture& NumberCulture::English() {
    static const NumberCulture english;
    return english;
}

std::string Util::NumberToString(double number, bool decimals, const NumberCulture& culture) {
    if (std::isnan(number)) return "NaN";
    if (std::isinf(number)) return number < 0 ? "-\u221E" : "\u221E";
    // Exactly rounded digits, then the culture's separators.
    std::array<char, 400> buffer{};
    // Only the magnitude is formatted; the sign is added later. The largest double has 309 whole
    // digits, so with a point and two decimals it still fits the buffer.
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(number),
                                            std::chars_format::fixed, decimals ? 2 : 0);
    if (error != std::errc{}) return {};
    const std::string_view digits(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    const std::size_t point = digits.find('.');
    const std::string_view whole = digits.substr(0, point);
    // Keeps a minus off a value that rounds to zero: -0.004 with decimals gives "0.00".
    const bool isZero = digits.find_first_not_of("0.") == std::string_view::npos;

    std::string text = number < 0 && !isZero ? "-" : "";
    // A group size of 0 becomes the full length, which the count of remaining digits never reaches
    // after the first one, so no separator is written and the remainder never divides by zero.
    // With size 3, 12345 gets its separator before the 3, where three digits are left: "12,345".
    const std::size_t group = culture.groupSize > 0 ? culture.groupSize : whole.size();
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % group == 0) text += culture.groupSeparator;
        text += whole[i];
    }
    if (point != std::string_view::npos) {
        text += culture.decimalSeparator;
        text += digits.substr(point + 1);
    }
    return text;
}

std::string Util::NumberToRoman(int number) {
    // Largest first, with the subtractive pairs as entries of their own, so that plain repeated
    // subtraction is enough: 1994 takes 1000, 900, 90 and 4, giving "MCMXCIV".
    static constexpr std::pair<int, const char*> numerals[] = {
        {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
        {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
    if (number < 1 || number > 3999) return {};
    std::string roman;
    for (const auto& [value, letters] : numerals) {
        while (number >= value) {
            roman += letters;
            number -= value;
        }
    }
    return roman;
}

std::string Util::ToFirebaseKey(std::string_view key) {
    std::string cloudKey(key);
    std::replace(cloudKey.begin(), cloudKey.end(), '.', '@');
    return cloudKey;
}

int Util::Clamp(int v, int min, int max) {
    if (v < min) v = min;
    if (v > max) v = max;
    return v;
}

// The result is a view into the caller's text and must not outlive it.
std::string_view Util::Trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

int Util::VersionNumber(std::string_view versionText) {
    std::string_view rest = Trim(versionText);
    if (rest.empty()) return 0;

    static constexpr long long weights[] = {100, 10, 1};
    long long version = 0;
    for (long long weight : weights) {
        const std::size_t dot = rest.find('.');
        const std::string_view piece = rest.substr(0, dot);
        int value = 0;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // from_chars stops at the first character it cannot use, so the end check is what rejects
        // "2a" instead of reading it as 2.
        if (piece.empty() || error != std::errc{} || end != piece.data() + piece.size()) return 0;
        version += weight * value;
        if (dot == std::string_view::npos) {
            if (weight != 1) return 0;  // fewer than three pieces
            break;
        }
        rest = rest.substr(dot + 1);
    }
    // The sum is kept in a long long so that large pieces reach this range check without
    // overflowing. "1.4.2" arrives here as 100 + 40 + 2 = 142.
    return version < 0 || version > std::numeric_limits<int>::max() ? 0 : static_cast<int>(version);
}

std::size_t Util::RandomIndex(std::size_t count) {
    static std::mt19937_64 generator{std::random_device{}()};
    // Both bounds of the distribution are inclusive, hence count - 1.
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(generator);
}

}  // namespace Core
