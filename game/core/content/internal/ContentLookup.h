#pragma once
// Internal: the one place where the catalogue, the book data files and the avatar and
// wardrobe templates are looked up by resource path. Lookups go to the built-in
// resources for now; they turn package-first when the package lookup is in.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/resources/Assets.h"
#include "engine/templates/Template.h"

namespace content {

std::optional<std::string> LoadText(std::string_view path);
std::shared_ptr<engine::Template> LoadTemplate(std::string_view path);
std::shared_ptr<engine::PictureAsset> LoadPicture(std::string_view path);

}  // namespace content
