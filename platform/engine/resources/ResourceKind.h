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
    Bytes,               // ".bytes", ".bin", then the text extensions
    Picture,             // ".png", ".jpg", ".jpeg"
    Clip,                // ".clip.json": keyframed animation clip
    AnimatorController,  // ".controller.json": animation state machine
    CompiledScript,      // ".dlgc": compiled dialogue program (keep last: the table checks its size)
};

std::span<const std::string_view> ExtensionsOf(ResourceKind kind);
std::string_view NameOf(ResourceKind kind);

}  // namespace engine
