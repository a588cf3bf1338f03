#pragma once
// UTF-8 helpers for text that has been through Sanitise: one code point is one character.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::text::utf8 {

// Byte length of the valid UTF-8 sequence at the start of s (1 to 4), or 0 when it is
// invalid (stray continuation byte, overlong form, surrogate, beyond U+10FFFF, cut short).
std::size_t ValidSequenceLength(std::string_view s);

// Appends s to out as valid UTF-8: every invalid byte becomes U+FFFD, and so does NUL
// (font rendering stops at NUL); tabs become spaces; carriage returns are dropped.
// Returns the number of code points appended.
int AppendSanitised(std::string& out, std::string_view s);

int CountCodePoints(std::string_view valid);

// Number of bytes of the first n code points (all of the text when it holds fewer).
std::size_t PrefixBytes(std::string_view valid, int n);

}  // namespace engine::text::utf8
