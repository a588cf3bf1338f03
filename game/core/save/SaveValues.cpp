/*
 * Turns the texts of the save into numbers, pieces and keys and back, and makes the object nodes
 * of its JSON tree. Both number parsers share one template, which trims blanks, drops a plus sign
 * and then demands that the whole rest be a number. A text that does not parse gives an empty
 * optional, so callers can tell it from a real 0.
 */
#include "game/core/save/SaveValues.h"

#include <algorithm>
#include <charconv>

namespace savevalues {

// The result is a view into the caller's text and is valid only as long as that text is.
std::string_view Trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\n\r\f\v";
    const auto first = text.find_first_not_of(blanks);
    // For a text of blanks alone; substr would throw on npos.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

namespace {

// from_chars takes a "-" but no "+".
std::string_view WithoutPlus(std::string_view text) {
    // "+5" becomes "5", but "+-5" keeps its plus so that from_chars refuses it.
    if (text.starts_with('+') && !text.substr(1).starts_with('-')) text.remove_prefix(1);
    return text;
}

template <class T>
std::optional<T> Parse(std::string_view text) {
    text = WithoutPlus(Trim(text));
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // stop must reach the end, or "12a" would pass as 12.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace

std::string Lower(std::string_view text) {
    std::string lower(text);
    // Bytes outside A to Z pass through unchanged, so UTF-8 sequences stay whole.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        // On the last piece end is npos; the huge count is cut by substr to what remains. An empty
        // text therefore gives one empty piece.
        pieces.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return pieces;
        start = end + 1;
    }
}

std::optional<std::int64_t> ParseInteger(std::string_view text) {
    return Parse<std::int64_t>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
    return Parse<float>(text);
}

std::string FloatText(float value) {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : "0";
}

Json& Child(Json& node, std::string_view key) {
    if (!node.is_object()) node = Json::object();
    // A missing key is inserted as null here, which the next check turns into an object.
    // ordered_json keeps members in a vector, so adding another member to node later can
    // invalidate the returned reference.
    Json& child = node[std::string(key)];
    if (!child.is_object()) child = Json::object();
    return child;
}

}  // namespace savevalues
