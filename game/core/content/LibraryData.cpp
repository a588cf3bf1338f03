#include "game/core/content/LibraryData.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace

int LibraryData::Book::GetID() const {
    const auto first = key.find('_');
    if (first == std::string::npos) return -1;
    const auto second = key.find('_', first + 1);
    const std::string_view digits = std::string_view(key).substr(
        first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    int id = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) return -1;
    return id;
}

const LibraryData::Book* LibraryData::GetBook(std::string_view key) const {
    const std::string lower = Lower(key);
    for (const Book& book : books) {
        if (book.key == lower) return &book;
    }
    return nullptr;
}
