/*
 * Makes Picture objects by handing bytes or files to the display's picture store and copying the
 * handle and size it gives back. Unload goes the other way, dropping the cached objects before the
 * picture itself.
 */
#include "engine/ui/Picture.h"

#include <string>
#include <typeinfo>

#include "engine/resources/Resources.h"
#include "engine/ui/Display.h"

namespace engine::ui {
namespace {

std::shared_ptr<Picture> Described(draw::PictureHandle handle) {
    // A handle without a known size yields null, so callers must check what the loaders return.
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

std::shared_ptr<Picture> Picture::Black() {
    return Described(Display::Pictures().Black());
}

void Picture::Unload(const std::shared_ptr<Picture>& picture) {
    if (!picture || picture->handle == Display::Pictures().Black()) return;
    // Every cached picture object of that handle (a path may be cached under several spellings).
    const std::string pictureType = std::string(":") + typeid(Picture).name();
    const draw::PictureHandle handle = picture->handle;
    engine::detail::ForgetResources([&](const std::string& key, const void* resource) {
        // The type suffix is tested first, since the cast holds only for entries that are
        // Pictures.
        return key.ends_with(pictureType) && static_cast<const Picture*>(resource)->handle == handle;
    });
    Display::Pictures().Unload(picture->handle);
}

}  // namespace engine::ui
