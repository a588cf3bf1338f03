// The debug menu's other actions: detours into other screens, data wipes, adverts,
// quest steps and gift popups.
#include <memory>

#include "engine/Engine.h"
#include "engine/packages/PackageCache.h"
#include "game/avatars/CharacterCreationManager.h"
#include "game/core/helpers/TextCase.h"
#include "game/core/helpers/Util.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"
#include "game/core/ui/PopupInfo.h"
#include "game/core/ui/PopupQuestion.h"
#include "game/debug/PopupDebugNavigation.h"
#include "game/home/RunnerLibrary.h"
#include "game/online/AdsManager.h"
#include "game/online/FirebaseManager.h"
#include "game/rewards/DailyPrizes.h"
#include "game/rewards/PopupSeasonalGift.h"
#include "game/rewards/Quest.h"

namespace {

// Character creation with the objects of the scene hidden behind it; back to a new menu
// when it returns. When there is no creation screen for the book nothing is hidden and
// the menu comes back at once, so a tester is never left on an empty screen.
void TestCharacterCreation(const std::map<std::string, engine::Ref<engine::GameObject>>& hidden) {
    auto opened = std::make_shared<bool>(false);  // Show reports a screen it opened before it returns
    CharacterCreationManager::Show(
        PopupDebugNavigation::s_bookKey,
        [opened, hidden] {
            *opened = true;
            for (const auto& [name, object] : hidden) {
                if (object) object->SetActive(false);
            }
        },
        [hidden](engine::GameObject&) {
            for (const auto& [name, object] : hidden) {
                if (object) object->SetActive(true);
            }
            PopupDebugNavigation::Show();
        },
        false);
    if (!*opened) PopupDebugNavigation::Show();
}

void TestCloset() {
    if (RunnerLibrary* runner = RunnerLibrary::GetInstance())
        runner->OnGameEvent("openCloset", PopupDebugNavigation::s_bookKey, "");
}

}  // namespace

void PopupDebugNavigation::OnTestPopup(const std::string& name) {
    const HiddenObjects hidden = cacheHideList;
    Close(nullptr);
    StoreChoices();
    const std::string test = textcase::Lower(name);
    if (test == "creation") {
        TestCharacterCreation(hidden);
    } else if (test == "closet") {
        TestCloset();
    } else if (test == "clearautosave") {
        if (::Game* game = App::Game()) game->DeleteAutosaves();
        ReportAndComeBack("Autosaved Deleted", hidden);
    } else if (test == "forcedailyreward") {
        if (::DailyPrizes* prizes = App::DailyPrizes()) prizes->DebugReset();
        PopupInfo::ShowLiteral("DEBUG", "Restart requied", [] { App::ExitGame(); });
    }
}

void PopupDebugNavigation::ShowMediationDebugger() {
    if (AdsManager* ads = App::Ads()) ads->ShowMediationDebugger();
}

void PopupDebugNavigation::ShowInterstitial() {
    if (AdsManager* ads = App::Ads()) ads->ShowInterstitial("debug");
}

void PopupDebugNavigation::ShowRewarded() {
    if (AdsManager* ads = App::Ads()) ads->ShowRewarded("debug");
}

void PopupDebugNavigation::ResetAssetsBundleCache() {
    engine::packages::ClearCache();
    PopupInfo::ShowLiteral("DEBUG", "Assets Bundles Cache Clear", [] { engine::Engine::Quit(); });
}

// The application quits without saving: the quit hook's save would write the game's
// unsaved changes back as a new save file.
void PopupDebugNavigation::ResetProgress() {
    PopupQuestion::Show("Delete Progress", "Do you want to delete your progress (the app will be shut down)?",
                        [] {
                            Core::Util::DeleteLocalData();
                            engine::Engine::SetQuitHook({});
                            engine::Engine::Quit();
                        });
}

void PopupDebugNavigation::Debug_OverwriteRemote() {
    if (App::_firebase) App::_firebase->Debug_OverwriteRemote();
}

void PopupDebugNavigation::Debug_DownloadRemote() {
    if (App::_firebase) App::_firebase->Debug_DownloadRemote();
}

void PopupDebugNavigation::AddAchievementStep() {
    Quest::OnEventAdd(ChosenText(AchievementDrop), 1);
}

void PopupDebugNavigation::TestPopup() {
    if (_popupsInputField) PopupSeasonalGift::ShowDebug(_popupsInputField->Text());
}

// This menu closes, so that the new one is the only one.
void PopupDebugNavigation::ReopenDebug() {
    Close([hidden = cacheHideList] { ComeBack(hidden); });
}
