#pragma once
// The application version: three dot-separated numbers, set once, as the project version
// in the top CMakeLists.txt. The version texts show it and the save game records it.
#include <string_view>

inline constexpr std::string_view ApplicationVersion = MARIVANE_VERSION_TEXT;
