#include "engine/resources/ResourceKind.h"

#include <array>

namespace engine {
namespace {

using namespace std::string_view_literals;

constexpr std::array kTemplate{".json"sv};
constexpr std::array kText{".txt"sv, ".json"sv, ".csv"sv};
constexpr std::array kBytes{".bytes"sv, ".bin"sv, ".txt"sv, ".json"sv, ".csv"sv};
constexpr std::array kPicture{".png"sv, ".jpg"sv, ".jpeg"sv};
constexpr std::array kClip{".clip.json"sv};
constexpr std::array kController{".controller.json"sv};
constexpr std::array kScript{".dlgc"sv};

}  // namespace

std::span<const std::string_view> ExtensionsOf(ResourceKind kind) {
    switch (kind) {
        case ResourceKind::Template:
            return kTemplate;
        case ResourceKind::Text:
            return kText;
        case ResourceKind::Bytes:
            return kBytes;
        case ResourceKind::Picture:
            return kPicture;
        case ResourceKind::Clip:
            return kClip;
        case ResourceKind::AnimatorController:
            return kController;
        case ResourceKind::CompiledScript:
            return kScript;
    }
    return {};
}

std::string_view NameOf(ResourceKind kind) {
    switch (kind) {
        case ResourceKind::Template:
            return "template";
        case ResourceKind::Text:
            return "text";
        case ResourceKind::Bytes:
            return "bytes";
        case ResourceKind::Picture:
            return "picture";
        case ResourceKind::Clip:
            return "clip";
        case ResourceKind::AnimatorController:
            return "animator controller";
        case ResourceKind::CompiledScript:
            return "compiled script";
    }
    return "?";
}

}  // namespace engine
