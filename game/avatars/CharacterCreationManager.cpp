/*
 * Opens the character-creation screen for a book and gives its object back when the player is
 * done. Show fills in the new component and then calls onLoaded; Start makes the screen the
 * current instance. The done button takes it off that post, passes the object to the stored action
 * and destroys it.
 */
#include "game/avatars/CharacterCreationManager.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/TestReset.h"
#include "engine/templates/ComponentType.h"
#include "game/avatars/internal/BookScreen.h"
#include "game/core/ports/FirstTimeTips.h"
#include "game/core/ports/Port.h"

static const engine::ComponentRegistration<CharacterCreationManager> registration("CharacterCreationManager");

namespace {

const engine::TestReset reset{[] { CharacterCreationManager::myInstance = nullptr; }};

}  // namespace

void CharacterCreationManager::Describe(engine::ComponentType<CharacterCreationManager>& type) {
    type.Method("OnDoneButtonClick", &CharacterCreationManager::OnDoneButtonClick);
}

bool CharacterCreationManager::Show(std::string_view bookKey, std::function<void()> onLoaded,
                                    CompleteAction onComplete, bool skipNameConfig) {
    CharacterCreationManager* screen = bookscreen::Open<CharacterCreationManager>(
        bookKey, &LibraryData::Book::GetBookCreation, "CharacterCreation", "Prefabs/CharacterCreation");
    if (!screen) return false;
    screen->bookKey = bookKey;
    screen->skipNameConfig = skipNameConfig;
    screen->onReturn = std::move(onComplete);
    if (onLoaded) onLoaded();
    return true;
}

bool CharacterCreationManager::HandleEscape() {
    return myInstance != nullptr;
}

void CharacterCreationManager::OnDoneButtonClick() {
    if (myInstance == this) myInstance = nullptr;
    // The action is moved out of the member before it runs, so a second click finds onReturn empty
    // and cannot run it twice.
    if (CompleteAction action = std::exchange(onReturn, nullptr)) action(Owner());
    engine::Destroy(&Owner());
}

void CharacterCreationManager::Start() {
    myInstance = this;
    Port<FirstTimeTips>::Get().ShowIfDue(1);
}

void CharacterCreationManager::OnDestroy() {
    // Compared first, so that an old screen destroyed late does not unregister a newer one.
    if (myInstance == this) myInstance = nullptr;
}
