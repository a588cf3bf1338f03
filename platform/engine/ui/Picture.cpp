#include "engine/ui/Picture.h"

#include "engine/ui/Display.h"

namespace engine::ui {
namespace {

std::shared_ptr<Picture> Described(draw::PictureHandle handle) {
    const auto size = Display::Pictures().Size(handle);
    if (!size) return nullptr;
    return std::make_shared<Picture>(Picture{handle, size->width, size->height});
}

}  // namespace

std::shared_ptr<Picture> Picture::FromBytes(std::string_view key, std::string_view bytes) {
    return Described(Display::Pictures().LoadBytes(key, bytes));
}

std::shared_ptr<Picture> Picture::FromFile(const std::filesystem::path& file) {
    return Described(Display::Pictures().LoadFile(file));
}

}  // namespace engine::ui
