/*
 * Checks node names against explicit ASCII ranges, so the locale has no influence and accented
 * letters are refused.
 */
#include "dialogue/program/Program.h"

namespace dialogue {

bool IsValidNodeName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '.' || c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace dialogue
