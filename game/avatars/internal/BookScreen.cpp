#include "game/avatars/internal/BookScreen.h"

#include "engine/templates/Template.h"
#include "game/core/App.h"
#include "game/core/content/internal/ContentLookup.h"

namespace bookscreen {

engine::GameObject* Instantiate(std::string_view bookKey, TemplateName name, std::string_view defaultName,
                                std::string_view builtIn) {
    const LibraryData* library = App::Library();
    const LibraryData::BookRef book = library ? library->GetBook(bookKey) : nullptr;
    const std::string file = book ? ((*book).*name)() : std::string(defaultName);
    auto source = content::LoadTemplate(std::string(LibraryData::RESOURCES_ROOT_PATH_DATA) +
                                        std::string(bookKey) + "/Prefabs/" + file);
    if (!source) source = content::LoadTemplate(builtIn);
    return source ? engine::Instantiate(*source) : nullptr;
}

}  // namespace bookscreen
