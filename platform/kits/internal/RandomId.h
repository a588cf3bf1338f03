#pragma once
// Internal: identifiers the stand-ins make up (user ids, tokens, codes). Unique enough for
// a stand-in; nothing here protects a secret.
#include <cstddef>
#include <string>
#include <string_view>

namespace kits::detail {

inline constexpr std::string_view kLettersAndDigits =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
inline constexpr std::string_view kDigits = "0123456789";

std::string RandomId(std::size_t length, std::string_view alphabet = kLettersAndDigits);

}  // namespace kits::detail
