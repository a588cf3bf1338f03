/*
 * Each lookup hands its path unchanged to engine::Resources and returns the result as is, so
 * packages registered with ResourcesEx are not consulted here.
 */
#include "game/core/content/internal/ContentLookup.h"

#include "engine/resources/Resources.h"

namespace content {

std::optional<std::string> LoadText(std::string_view path) {
    return engine::Resources::LoadText(path);
}

std::shared_ptr<engine::Template> LoadTemplate(std::string_view path) {
    return engine::Resources::Load<engine::Template>(path);
}

std::shared_ptr<engine::PictureAsset> LoadPicture(std::string_view path) {
    return engine::Resources::Load<engine::PictureAsset>(path);
}

}  // namespace content
