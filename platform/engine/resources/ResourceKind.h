#pragma once
// The kinds of built-in resource and the file extensions each is found under, tried
// in order. This table is the one place that maps a kind to its files; loaders for
// pictures, clips and scripts come with the layers that use them.
#include <span>
#include <string_view>

namespace engine {

enum class ResourceKind {
    Template,            // ".json": an object tree (scenes are templates under Scenes/)
    Text,                // ".txt", ".json", ".csv": documents read as text
    Bytes,               // ".bytes", ".bin", ".dlgc", then the text extensions
    Picture,             // ".png", ".jpg", ".jpeg"
    Clip,                // ".clip.json": keyframed animation clip
    AnimatorController,  // ".controller.json": animation state machine
    Skeleton,            // ".skel.json": skeletal-animation rig (bones, slots, skins, animations)
    Atlas,               // ".atlas.json": texture atlas (pages and named regions)
    CompiledScript,      // ".dlgc": compiled dialogue program (keep last: the table checks its size)
};

std::span<const std::string_view> ExtensionsOf(ResourceKind kind);
std::string_view NameOf(ResourceKind kind);

// The longest extension of any kind that the file name ends with, ignoring case
// (".clip.json" rather than ".json"); empty when it has none of them.
std::string_view KnownExtensionOf(std::string_view fileName);
// Whether a file of this name holds a resource of the kind: its known extension is
// one of the kind's. A name without a known extension (a plain document) is text
// and bytes, nothing else.
bool IsOfKind(std::string_view fileName, ResourceKind kind);

}  // namespace engine
