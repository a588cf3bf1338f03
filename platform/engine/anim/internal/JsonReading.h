#pragma once
// Internal: the strict readers of clip and controller files share these. A reader
// throws Invalid with the place and the problem; the Parse function that called it
// catches it (and any JSON library error) and refuses the whole document.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::anim::detail {

using Json = nlohmann::ordered_json;

struct Invalid : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& place, std::string_view problem);

// A resource file's text, or none with an error log line naming `what`; `name` gets
// the file's name up to its first dot ("PopupIn" for "PopupIn.clip.json").
std::optional<std::string> ReadResourceFile(const std::filesystem::path& file, const std::string& what,
                                            std::string& name);

// The document as a JSON object; none, with an error log line naming `what`, otherwise.
std::optional<Json> ParseObject(std::string_view text, const std::string& what);

// A number a float holds (JSON numbers may be far larger), or a list of them.
bool IsPlainNumber(const Json& value);
bool IsNumberList(const Json& value);

// A member that must be of one kind when present; `fallback` when absent.
float OptionalNumber(const Json& object, const char* key, float fallback, const std::string& place);
bool OptionalBool(const Json& object, const char* key, bool fallback, const std::string& place);
std::string OptionalString(const Json& object, const char* key, const std::string& place);
std::string RequiredString(const Json& object, const char* key, const std::string& place);
// The member as a list (empty when absent) whose entries are all JSON objects.
const Json& ObjectList(const Json& object, const char* key, const std::string& place);

}  // namespace engine::anim::detail
