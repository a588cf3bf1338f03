#pragma once
// Boolean flags in the stored preference table: a flag is set when its key holds an
// integer other than 0. Setting stores 1; clearing deletes the key (never stores 0). The
// table persists on its own schedule; nothing here flushes it.
#include <string_view>

class PreferenceFlags {
public:
    static bool IsSet(std::string_view key);
    static bool Get(std::string_view key) { return IsSet(key); }
    static bool Not(std::string_view key) { return !IsSet(key); }
    static bool GetBool(std::string_view key, bool defaultValue);

    static void Set(std::string_view key, bool value);
    static void SetBool(std::string_view key, bool value) { Set(key, value); }
};
