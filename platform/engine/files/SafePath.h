#pragma once
// The one check for paths built from outside text (resource paths, book keys, package
// and asset names): a safe path is relative, uses "/" only, and has no "..", no
// backslash and no NUL, so it can never leave the folder it is joined to. It has no "%"
// either: web clients decode "%2e%2e/" in addresses back into "../".
#include <string_view>

namespace engine::files {

bool IsSafeRelativePath(std::string_view path);

}  // namespace engine::files
