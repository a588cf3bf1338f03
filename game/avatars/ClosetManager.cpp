#include "game/avatars/ClosetManager.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/TestReset.h"
#include "engine/input/Input.h"
#include "engine/templates/ComponentType.h"
#include "game/avatars/internal/BookScreen.h"
#include "game/core/ports/FirstTimeTips.h"
#include "game/core/ports/Port.h"
#include "game/core/ui/PopupManager.h"

static const engine::ComponentRegistration<ClosetManager> registration("ClosetManager");

namespace {

const engine::TestReset reset{[] { ClosetManager::myInstance = nullptr; }};

}  // namespace

void ClosetManager::Describe(engine::ComponentType<ClosetManager>& type) {
    type.Method("ButtonReturn", &ClosetManager::ButtonReturn);
}

void ClosetManager::Show(std::string_view bookKey, AvatarDress dress, std::function<void()> onLoaded,
                         ReturnAction onReturn) {
    ClosetManager* screen = bookscreen::Open<ClosetManager>(bookKey, &LibraryData::Book::GetBookCloset,
                                                            "Closet", "Prefabs/Closet");
    if (!screen) return;
    screen->firstSection = ClosetExtMethods::ToClosetSection(dress);
    screen->onReturn = std::move(onReturn);
    if (onLoaded) onLoaded();
}

void ClosetManager::Show(std::string_view bookKey, std::function<void()> onLoaded, ReturnAction onReturn,
                         bool showReset) {
    ClosetManager* screen = bookscreen::Open<ClosetManager>(bookKey, &LibraryData::Book::GetBookCloset,
                                                            "Closet", "Prefabs/Closet");
    if (!screen) return;
    screen->showReset = showReset;
    screen->onReturn = std::move(onReturn);
    if (onLoaded) onLoaded();
}

bool ClosetManager::IsOpen() {
    const ClosetManager* open = myInstance.Get();
    return open && open->Owner().ActiveInHierarchy();
}

bool ClosetManager::HandleEscape() {
    if (!engine::Input::BackKeyDown() || !IsOpen()) return false;
    if (const PopupManager* popups = PopupManager::Instance(); popups && popups->IsShowingPopups())
        return false;
    myInstance->ButtonReturn();
    return true;
}

void ClosetManager::ButtonReturn() {
    if (myInstance == this) myInstance = nullptr;
    if (ReturnAction action = std::exchange(onReturn, nullptr)) action(Owner());
}

void ClosetManager::Start() {
    myInstance = this;
    Port<FirstTimeTips>::Get().ShowIfDue(2);
}

void ClosetManager::OnDestroy() {
    if (myInstance == this) myInstance = nullptr;
}
