/*
 * Opens the wardrobe screen for a book and hands its object to the caller's action on return. Both
 * Show overloads fill in the component; Start builds the title and the avatar from bookKey and
 * firstSection, so these have to be set before it runs. The return button and the back key both
 * end in ButtonReturn.
 */
#include "game/avatars/ClosetManager.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/TestReset.h"
#include "engine/input/Input.h"
#include "engine/templates/ComponentType.h"
#include "game/avatars/AvatarCabaner.h"
#include "game/avatars/internal/BookScreen.h"
#include "game/core/helpers/TextCase.h"
#include "game/core/ports/FirstTimeTips.h"
#include "game/core/ports/Port.h"
#include "game/core/ui/PopupManager.h"

static const engine::ComponentRegistration<ClosetManager> registration("ClosetManager");

namespace {

const engine::TestReset reset{[] { ClosetManager::myInstance = nullptr; }};

}  // namespace

void ClosetManager::Describe(engine::ComponentType<ClosetManager>& type) {
    type.Field("sectionTitle", &ClosetManager::sectionTitle)
        .Field("avatarRoot", &ClosetManager::avatarRoot)
        .Method("ButtonReturn", &ClosetManager::ButtonReturn);
}

bool ClosetManager::Show(std::string_view bookKey, AvatarDress dress, std::function<void()> onLoaded,
                         ReturnAction onReturn) {
    ClosetManager* screen = bookscreen::Open<ClosetManager>(bookKey, &LibraryData::Book::GetBookCloset,
                                                            "Closet", "Prefabs/Closet");
    if (!screen) return false;
    screen->firstSection = ClosetExtMethods::ToClosetSection(dress);
    screen->bookKey = bookKey;
    screen->onReturn = std::move(onReturn);
    if (onLoaded) onLoaded();
    return true;
}

void ClosetManager::Show(std::string_view bookKey, std::function<void()> onLoaded, ReturnAction onReturn,
                         bool showReset) {
    ClosetManager* screen = bookscreen::Open<ClosetManager>(bookKey, &LibraryData::Book::GetBookCloset,
                                                            "Closet", "Prefabs/Closet");
    if (!screen) return;
    // This overload leaves firstSection alone, so Start uses the value the new component came
    // with.
    screen->showReset = showReset;
    screen->bookKey = bookKey;
    screen->onReturn = std::move(onReturn);
    if (onLoaded) onLoaded();
}

bool ClosetManager::IsOpen() {
    const ClosetManager* open = myInstance.Get();
    // An inactive screen does not count as open, so it does not take the back key either.
    return open && open->Owner().ActiveInHierarchy();
}

bool ClosetManager::HandleEscape() {
    if (!engine::Input::BackKeyDown() || !IsOpen()) return false;
    // A showing popup goes first: the wardrobe stays open and reports the key as not used.
    if (const PopupManager* popups = PopupManager::Instance(); popups && popups->IsShowingPopups())
        return false;
    myInstance->ButtonReturn();
    return true;
}

void ClosetManager::ButtonReturn() {
    // Cleared before the action runs, so inside it IsOpen already answers false.
    if (myInstance == this) myInstance = nullptr;
    // Emptying onReturn first lets the action run only once. The object is not destroyed here; the
    // action receives it.
    if (ReturnAction action = std::exchange(onReturn, nullptr)) action(Owner());
}

void ClosetManager::Start() {
    myInstance = this;
    if (sectionTitle) {
        std::string title(NameOf(firstSection));
        // Turns a name such as "shoes" into "Shoes"; the check keeps an empty name from being
        // indexed.
        if (!title.empty()) title[0] = textcase::UpperChar(title[0]);
        sectionTitle->SetText(title);
    }
    AvatarCabaner* avatar =
        avatarRoot ? AvatarCabaner::InstancePrefab(bookKey, "player", avatarRoot.Get(), true) : nullptr;
    // The section came from a dress in the first Show overload and is turned back into one here.
    if (avatar) avatar->SetDress(ClosetExtMethods::ToAvatarDress(firstSection));
    Port<FirstTimeTips>::Get().ShowIfDue(2);
}

void ClosetManager::OnDestroy() {
    if (myInstance == this) myInstance = nullptr;
}
