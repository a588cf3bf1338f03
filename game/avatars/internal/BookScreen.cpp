/*
 * Picks and instantiates a book's screen template, returning null when neither the book's own nor
 * the built-in one loads.
 */
#include "game/avatars/internal/BookScreen.h"

#include "engine/templates/Template.h"
#include "game/core/content/ResourcesEx.h"
#include "game/core/hub/App.h"

namespace bookscreen {

engine::GameObject* Instantiate(std::string_view bookKey, TemplateName name, std::string_view defaultName,
                                std::string_view builtIn) {
    const LibraryData* library = App::Library();
    const LibraryData::BookRef book = library ? library->GetBook(bookKey) : nullptr;
    // A book outside the catalogue, or no library at all, still gets a try in its own folder under
    // the default name before the built-in template.
    const std::string file = book ? ((*book).*name)() : std::string(defaultName);
    auto source = ResourcesEx::Load<engine::Template>(std::string(LibraryData::RESOURCES_ROOT_PATH_DATA) +
                                                      std::string(bookKey) + "/Prefabs/" + file);
    if (!source) source = ResourcesEx::Load<engine::Template>(builtIn);
    return source ? engine::Instantiate(*source) : nullptr;
}

}  // namespace bookscreen
