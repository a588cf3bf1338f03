#pragma once
// Picture: a decoded PNG or JPEG that images show, held by the display's picture cache.
// Built-in pictures load as resources by path (Resources::Load<ui::Picture>("Icons/Gem")),
// which is also how templates name them: "picture": {"resource": "Icons/Gem"}. Pictures
// from asset packages come from their bytes.
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/draw/DrawList.h"
#include "engine/resources/Resources.h"

namespace engine::ui {

struct Picture {
    draw::PictureHandle handle;
    int width = 0, height = 0;

    // None when the bytes are not a picture SDL_image can read.
    static std::shared_ptr<Picture> FromBytes(std::string_view key, std::string_view bytes);
    static std::shared_ptr<Picture> FromFile(const std::filesystem::path& file);
    // The display's one plain black picture (every call names the same one).
    static std::shared_ptr<Picture> Black();
    // Frees the decoded pixels and makes the resource caches forget the picture, so the
    // next load of its path decodes it again; the black picture is never freed.
    static void Unload(const std::shared_ptr<Picture>& picture);
};

}  // namespace engine::ui

template <>
struct engine::ResourceType<engine::ui::Picture> {
    static constexpr ResourceKind kind = ResourceKind::Picture;
    static std::shared_ptr<ui::Picture> Load(const std::filesystem::path& file) {
        return ui::Picture::FromFile(file);
    }
};
