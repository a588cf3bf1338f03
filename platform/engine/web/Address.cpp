/*
 * Cuts addresses by plain text search, without decoding or checking the rest of them.
 */
#include "engine/web/Address.h"

#include <algorithm>
#include <cctype>

namespace engine::web::address {

std::string Scheme(std::string_view url) {
    std::size_t end = url.find("://");
    if (end == std::string_view::npos) return {};
    std::string scheme(url.substr(0, end));
    if (scheme.empty() || !std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) {
            return std::isalnum(c) || c == '+' || c == '-' || c == '.';
        }))
        return {};
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}

std::string_view WithoutQuery(std::string_view url) {
    return url.substr(0, url.find_first_of("?#"));
}

}  // namespace engine::web::address
