#pragma once
// Internal: opening a full-screen template of a book (its wardrobe, its character
// creation): the book's own "Books/BooksData/<book>/Prefabs/<name>", where the catalogue
// names the template (with its default when it is not in the catalogue), else the
// built-in one. The screen component of type Screen on its root, or none (a template
// without one is not kept).
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "game/core/content/LibraryData.h"

namespace bookscreen {

using TemplateName = std::string (LibraryData::Book::*)() const;

engine::GameObject* Instantiate(std::string_view bookKey, TemplateName name, std::string_view defaultName,
                                std::string_view builtIn);

template <class Screen>
Screen* Open(std::string_view bookKey, TemplateName name, std::string_view defaultName,
             std::string_view builtIn) {
    engine::GameObject* object = Instantiate(bookKey, name, defaultName, builtIn);
    if (!object) return nullptr;
    Screen* screen = object->GetComponent<Screen>();
    if (!screen) engine::Destroy(object);
    return screen;
}

}  // namespace bookscreen
