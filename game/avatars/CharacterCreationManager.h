#pragma once
// CharacterCreationManager: the character-creation screen, one component on the root of
// a per-book creation template. Opened for a book; the caller hears once the screen is
// set up and, when the player confirms the creation, gets the screen's object (which is
// then destroyed). One screen is open at a time (myInstance), from its first frame on.
// The screen's sections, options and name step come with character creation itself.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/templates/Describe.h"

class CharacterCreationManager : public engine::Component {
public:
    using CompleteAction = std::function<void(engine::GameObject&)>;

    static inline engine::Ref<CharacterCreationManager> myInstance;

    std::string bookKey;
    bool skipNameConfig = false;  // false keeps the player-name step
    CompleteAction onReturn;

    // The book's creation template ("Books/BooksData/<book>/Prefabs/" + the book's creation
    // name), else the built-in "Prefabs/CharacterCreation"; nothing without either. True
    // when the screen opened: the caller hears from it then, and only then.
    static bool Show(std::string_view bookKey, std::function<void()> onLoaded, CompleteAction onComplete,
                     bool skipNameConfig);

    // Done: the creation is confirmed; the opener's action gets the screen, which goes.
    void OnDoneButtonClick();

    // Whether an open creation screen takes the back key: it does while it is open.
    // FIXME: the screen's own step back comes with character creation; the key does nothing yet.
    static bool HandleEscape();

    static void Describe(engine::ComponentType<CharacterCreationManager>& type);

protected:
    void Start() override;
    void OnDestroy() override;
};
