#pragma once
// LibraryData: the book catalogue, reached as App::Library. Start-up adds it empty to
// the core object; the launch flow loads it. Lookups by key lower-case the key.
// For now the catalogue holds only the books' keys; its loading comes with the catalogue.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

class LibraryData : public engine::Component {
public:
    struct Book {
        std::string key;
        // The number between the first and the second "_" of the key; -1 when there is none.
        int GetID() const;
    };

    std::vector<Book> books;

    const Book* GetBook(std::string_view key) const;  // none when the catalogue lacks it
};
