/*
 * Maps each resource kind to a display name and a list of extensions, and file names back to
 * kinds. Lookups by kind index one constant table directly, so its rows must follow the enum,
 * which is checked while compiling. Lookups by name first find the longest known extension and
 * then compare it with the list of the kind asked for.
 */
#include "engine/resources/ResourceKind.h"

#include <array>

namespace engine {
namespace {

using namespace std::string_view_literals;

constexpr std::array kTemplate{".json"sv};
// The order matters: Resources::Find takes the first extension that has a file, so "intro.txt"
// wins over "intro.json".
constexpr std::array kText{".txt"sv, ".json"sv, ".csv"sv};
// A compiled script also reads as its raw bytes (the autosave hashes them).
constexpr std::array kBytes{".bytes"sv, ".bin"sv, ".dlgc"sv, ".txt"sv, ".json"sv, ".csv"sv};
constexpr std::array kPicture{".png"sv, ".jpg"sv, ".jpeg"sv};
constexpr std::array kClip{".clip.json"sv};
constexpr std::array kController{".controller.json"sv};
constexpr std::array kSkeleton{".skel.json"sv};
constexpr std::array kAtlas{".atlas.json"sv};
constexpr std::array kScript{".dlgc"sv};

struct KindEntry {
    ResourceKind kind;
    std::string_view name;
    std::span<const std::string_view> extensions;
};

// In the order of the enum.
constexpr KindEntry kKinds[] = {
    {ResourceKind::Template, "template", kTemplate},
    {ResourceKind::Text, "text", kText},
    {ResourceKind::Bytes, "bytes", kBytes},
    {ResourceKind::Picture, "picture", kPicture},
    {ResourceKind::Clip, "clip", kClip},
    {ResourceKind::AnimatorController, "animator controller", kController},
    {ResourceKind::Skeleton, "skeleton", kSkeleton},
    {ResourceKind::Atlas, "atlas", kAtlas},
    {ResourceKind::CompiledScript, "compiled script", kScript},
};
// A kind added before the last one without a row here stops the build, as the lookups index
// without a range check.
static_assert(std::size(kKinds) == static_cast<std::size_t>(ResourceKind::CompiledScript) + 1);

constexpr bool InEnumOrder() {
    for (std::size_t i = 0; i < std::size(kKinds); ++i) {
        if (static_cast<std::size_t>(kKinds[i].kind) != i) return false;
    }
    return true;
}
static_assert(InEnumOrder());

// Lowers the letters A to Z of the text alone, so the suffix must already be lower case, as the
// table's extensions are.
bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
    if (suffix.size() > text.size()) return false;
    text.remove_prefix(text.size() - suffix.size());
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != suffix[i]) return false;
    }
    return true;
}

}  // namespace

std::span<const std::string_view> ExtensionsOf(ResourceKind kind) {
    return kKinds[static_cast<std::size_t>(kind)].extensions;
}

std::string_view NameOf(ResourceKind kind) {
    return kKinds[static_cast<std::size_t>(kind)].name;
}

std::string_view KnownExtensionOf(std::string_view fileName) {
    std::string_view longest;
    for (const auto& entry : kKinds) {
        for (std::string_view extension : entry.extensions) {
            // "PopupIn.clip.json" ends with both ".json" and ".clip.json"; the longer one wins,
            // whatever the order of the rows.
            if (extension.size() > longest.size() && EndsWithIgnoringCase(fileName, extension)) {
                longest = extension;
            }
        }
    }
    return longest;
}

bool IsOfKind(std::string_view fileName, ResourceKind kind) {
    const std::string_view extension = KnownExtensionOf(fileName);
    if (extension.empty()) return kind == ResourceKind::Text || kind == ResourceKind::Bytes;
    // Comparing the whole known extension keeps "a.clip.json" from counting as text or as a
    // template, although it ends with ".json".
    for (std::string_view candidate : ExtensionsOf(kind)) {
        if (candidate == extension) return true;
    }
    return false;
}

}  // namespace engine
