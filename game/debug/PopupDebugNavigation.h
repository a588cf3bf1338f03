#pragma once
// The debug tools, for testers of debug builds; none of game/debug is compiled into a
// release build, and scenes that name these components still load there (the engine skips
// unknown types). Each tool keeps its look in children that start switched off and only its
// own component switches them on, so a release build shows nothing of it:
//   DebugNavigation / DebugLibrary (DebugButtons.h)  buttons that open this menu
//   DebugToolBar (DebugToolBar.h)                    the speed of game time
//   testDownload (testDownload.h)                    a scene that runs content passes alone
//
// PopupDebugNavigation: the debug menu, the built-in popup "PopupDebugNavigation". It jumps
// into any released episode of any book, or episode 0 ("TEST"), as a test run that records
// no progress, downloading the book's content first; it opens character creation or the
// wardrobe, wipes data, shows test adverts, adds quest steps and opens gift popups by name.
// The last chosen book and episode outlast the menu for the run and preselect the next one.
// Its buttons and dropdowns call the methods below by name from the template.
//   PopupDebugNavigation::Show();
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "game/core/content/DownloadManager.h"
#include "game/core/ui/Popup.h"

class PopupDebugNavigation : public Popup, public DownloadManager::IDownload {
public:
    static constexpr std::string_view TemplateName = "PopupDebugNavigation";
    static constexpr std::string_view ImporterPreference = "SR_Narrative_Importer";

    // The last chosen book key and episode entry, lower case; they live for the run.
    static inline std::string s_bookKey;
    static inline std::string s_episodeKey;

    // Template fields.
    engine::Ref<engine::ui::Dropdown> BookDrop;         // book keys
    engine::Ref<engine::ui::Dropdown> EpisodeDrop;      // filled by code
    engine::Ref<engine::ui::Dropdown> AchievementDrop;  // quest category names
    engine::Ref<engine::ui::InputField> _popupsInputField;
    engine::Ref<engine::ui::Dropdown> _importer;  // a tester's choice kept in ImporterPreference
    std::vector<std::string> hideList;            // scene objects hidden during character creation

    std::map<std::string, engine::Ref<engine::GameObject>> cacheHideList;
    std::function<void()> onHide;  // after the close button, or once an episode starts

    // The menu shown, or none when there is no popup layer.
    static PopupDebugNavigation* Show(std::function<void()> onHide = {});

    // "Episode 01" ... one entry per released episode of the chosen book, then "TEST"; the
    // chosen book becomes the hub's current book.
    void OnChangeBook();
    void OnChangeEpisode();  // remembers both choices
    // Downloads what the current book needs, then starts the chosen episode.
    void TestEpisode();
    // "creation", "closet", "clearautosave" or "forcedailyreward"; the menu closes first.
    void OnTestPopup(const std::string& name);
    void ShowMediationDebugger();
    void ShowInterstitial();
    void ShowRewarded();
    void ResetAssetsBundleCache();  // then quits
    void ResetProgress();           // asks, wipes the local data and quits
    void Debug_OverwriteRemote();   // the cloud save replaced by this device's
    void Debug_DownloadRemote();    // this device's save replaced by the cloud's
    void AddAchievementStep();
    void TestPopup();  // the seasonal-gift template named in the text field
    void ReopenDebug();

    void OnPopupPanelButtonClick(const std::string& tag, PopupButton* button) override;

    // The content check of TestEpisode.
    void OnFinishDownload(DownloadManager::Error rr) override;
    void OnNeedsDownload(int kb) override;
    void OnCompletedLoadPackage(const std::string& bundleName) override;
    bool IsPackageNeededNow(const std::string& packageName) override;

    static void Describe(engine::ComponentType<PopupDebugNavigation>& type);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    using HiddenObjects = std::map<std::string, engine::Ref<engine::GameObject>>;

    void Preselect();
    void StoreChoices();
    void StartChosenEpisode();
    void Close(std::function<void()> then);
    void StopListeningToImporter();
    static std::string ChosenText(const engine::Ref<engine::ui::Dropdown>& dropdown);
    // Shows the objects again and opens a new menu: the end of every detour from the menu.
    static void ComeBack(const HiddenObjects& hidden);
    // A message box whose closing comes back to a new menu.
    static void ReportAndComeBack(const std::string& body, HiddenObjects hidden);

    engine::SubscriptionToken importerListener = 0;
};
