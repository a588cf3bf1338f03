// The debug menu: its creation, the book and episode choice and the test run of an episode.
#include "game/debug/PopupDebugNavigation.h"

#include <charconv>
#include <cstdio>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/templates/ComponentType.h"
#include "game/core/content/LibraryData.h"
#include "game/core/curtain/ScreenLoader.h"
#include "game/core/helpers/TextCase.h"
#include "game/core/hub/App.h"
#include "game/core/ui/PopupInfo.h"
#include "game/core/ui/PopupManager.h"
#include "game/episode/NarrativeCanvas.h"

static const engine::ComponentRegistration<PopupDebugNavigation> registration("PopupDebugNavigation");

namespace {

// Written in capitals for the dropdown; StoreChoices lowers it, which is why EpisodeNumberOf looks
// for "test".
constexpr std::string_view TestEntry = "TEST";
// "episode " has 8 characters, so the number starts at index 8.
constexpr std::size_t EpisodeNumberAt = std::string_view("episode ").size();

// The dropdown's option equal to the text ignoring case; the first one when none is.
int OptionMatching(const engine::ui::Dropdown& dropdown, std::string_view text) {
    // No match and an empty list both give 0, so a caller cannot tell them from a match on the
    // first option.
    for (std::size_t i = 0; i < dropdown.options.size(); ++i) {
        if (textcase::EqualIgnoringCase(dropdown.options[i], text)) return static_cast<int>(i);
    }
    return 0;
}

// "Episode 01": numbered from 1, two digits at least.
std::string EpisodeEntry(int episode) {
    // 32 bytes hold the word, the space and any int: 7 gives "Episode 07", 100 gives "Episode
    // 100".
    char entry[32];
    std::snprintf(entry, sizeof entry, "Episode %02d", episode);
    return entry;
}

// 0 for an entry starting "test", else the number after "episode "; none otherwise.
std::optional<int> EpisodeNumberOf(std::string_view entry) {
    if (entry.starts_with("test")) return 0;
    // Expects the lower-case form. "episode 01" has 10 characters and leaves "01", so 1; "episode
    // " alone leaves no digits and gives none. The word before the number is not compared.
    if (entry.size() <= EpisodeNumberAt) return std::nullopt;
    const std::string_view digits = entry.substr(EpisodeNumberAt);
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // from_chars stops at the first character that is no digit, so the end is compared too:
    // "episode 3a" gives none. A number too large for int comes back as an error.
    if (error != std::errc() || end != digits.data() + digits.size() || number < 0) return std::nullopt;
    return number;
}

}  // namespace

// The quoted names are what templates refer to, so renaming a member here must leave its string as
// it is or change the templates too.
void PopupDebugNavigation::Describe(engine::ComponentType<PopupDebugNavigation>& type) {
    type.Inherit<Popup>()
        .Field("BookDrop", &PopupDebugNavigation::BookDrop)
        .Field("EpisodeDrop", &PopupDebugNavigation::EpisodeDrop)
        .Field("AchievementDrop", &PopupDebugNavigation::AchievementDrop)
        .Field("_popupsInputField", &PopupDebugNavigation::_popupsInputField)
        .Field("_importer", &PopupDebugNavigation::_importer)
        .Field("hideList", &PopupDebugNavigation::hideList)
        .Method("OnChangeBook", &PopupDebugNavigation::OnChangeBook)
        .Method("OnChangeEpisode", &PopupDebugNavigation::OnChangeEpisode)
        .Method("TestEpisode", &PopupDebugNavigation::TestEpisode)
        .Method("OnTestPopup", &PopupDebugNavigation::OnTestPopup)
        .Method("ShowMediationDebugger", &PopupDebugNavigation::ShowMediationDebugger)
        .Method("ShowInterstitial", &PopupDebugNavigation::ShowInterstitial)
        .Method("ShowRewarded", &PopupDebugNavigation::ShowRewarded)
        .Method("ResetAssetsBundleCache", &PopupDebugNavigation::ResetAssetsBundleCache)
        .Method("ResetProgress", &PopupDebugNavigation::ResetProgress)
        .Method("Debug_OverwriteRemote", &PopupDebugNavigation::Debug_OverwriteRemote)
        .Method("Debug_DownloadRemote", &PopupDebugNavigation::Debug_DownloadRemote)
        .Method("AddAchievementStep", &PopupDebugNavigation::AddAchievementStep)
        .Method("TestPopup", &PopupDebugNavigation::TestPopup)
        .Method("ReopenDebug", &PopupDebugNavigation::ReopenDebug);
}

PopupDebugNavigation* PopupDebugNavigation::Show(std::function<void()> onHide) {
    auto* popup = PopupManager::Create<PopupDebugNavigation>(TemplateName);
    if (!popup) return nullptr;
    // Set before the popup is shown, so that any way of closing it finds the callback in place.
    popup->onHide = std::move(onHide);
    PopupManager::Instance()->Show(popup);
    return popup;
}

void PopupDebugNavigation::Awake() {
    for (const std::string& name : hideList) {
        // Names without an object in the scene are left out, so the cache may be shorter than
        // hideList.
        if (engine::GameObject* object = engine::GameObject::Find(name)) cacheHideList[name] = object;
    }
    Preselect();
    if (engine::ui::Dropdown* importer = _importer.Get()) {
        // The stored choice is shown without notifying, before the listener is added, so opening
        // the menu does not write the preference back.
        importer->SetValueWithoutNotify(
            static_cast<int>(engine::prefs::Shared().GetInt(ImporterPreference, 0)));
        importerListener = importer->onValueChanged.Subscribe(
            [](int choice) { engine::prefs::Shared().SetInt(ImporterPreference, choice); });
    }
}

void PopupDebugNavigation::OnDestroy() {
    StopListeningToImporter();
}

void PopupDebugNavigation::Preselect() {
    if (!BookDrop || !EpisodeDrop) return;
    BookDrop->SetValueWithoutNotify(OptionMatching(*BookDrop, App::Book()));
    // Has to run between the two selections: it refills the episode list for the book and selects
    // entry 0, which would undo an episode chosen earlier. It leaves s_episodeKey alone, so the
    // remembered episode is still there to match.
    OnChangeBook();
    EpisodeDrop->SetValueWithoutNotify(OptionMatching(*EpisodeDrop, s_episodeKey));
}

void PopupDebugNavigation::OnChangeBook() {
    if (!EpisodeDrop) return;
    const std::string bookKey = textcase::Lower(ChosenText(BookDrop));
    const LibraryData* library = App::Library();
    const LibraryData::BookRef book = library ? library->GetBook(bookKey) : nullptr;
    std::vector<std::string> entries;
    // A book with 3 episodes gives "Episode 01" to "Episode 03" and then "TEST". An unknown book
    // or an absent library gives "TEST" alone.
    for (int episode = 1; book && episode <= book->episodes; ++episode)
        entries.push_back(EpisodeEntry(episode));
    entries.emplace_back(TestEntry);
    EpisodeDrop->ClearOptions();
    EpisodeDrop->AddOptions(entries);
    EpisodeDrop->SetValueWithoutNotify(0);
    App::SetBook(bookKey);
}

void PopupDebugNavigation::OnChangeEpisode() {
    StoreChoices();
}

void PopupDebugNavigation::StoreChoices() {
    s_bookKey = textcase::Lower(ChosenText(BookDrop));
    s_episodeKey = textcase::Lower(ChosenText(EpisodeDrop));
}

std::string PopupDebugNavigation::ChosenText(const engine::Ref<engine::ui::Dropdown>& dropdown) {
    const engine::ui::Dropdown* d = dropdown.Get();
    // An unset dropdown or a value outside the options, as with an empty list, gives an empty text
    // instead of an index out of range.
    if (!d || d->Value() < 0 || d->Value() >= static_cast<int>(d->options.size())) return {};
    return d->options[static_cast<std::size_t>(d->Value())];
}

void PopupDebugNavigation::TestEpisode() {
    if (!DownloadManager::Instance) {
        // The menu closes here, so that the one reopened afterwards is the only one.
        HiddenObjects hidden = cacheHideList;
        // The callback holds a copy of the map and calls a static method, so it needs nothing from
        // the menu being closed.
        Close([hidden] { ReportAndComeBack("Unable to find DownloadManager...", hidden); });
        return;
    }
    // The menu passes itself as the listener: OnNeedsDownload lets the download go ahead without
    // asking, and OnFinishDownload starts the episode.
    if (!DownloadManager::Instance->Open(this, true))
        engine::log::Debug("debug menu: a content pass is running; the episode does not start");
}

bool PopupDebugNavigation::IsPackageNeededNow(const std::string& packageName) {
    // Both sides are lowered before comparing. For a book "Abc" the prefix is "game/abc", so
    // "Game/ABC/art" is needed.
    const std::string bookPrefix = "game/" + textcase::Lower(App::Book());
    return DownloadManager::IsBasePackage(packageName) ||
           textcase::Lower(packageName).starts_with(bookPrefix);
}

void PopupDebugNavigation::OnNeedsDownload(int) {
    DownloadManager::Get().DoDownload();
}

void PopupDebugNavigation::OnCompletedLoadPackage(const std::string&) {}

// A failed download starts the episode too: missing content is the episode player's to handle.
void PopupDebugNavigation::OnFinishDownload(DownloadManager::Error) {
    StartChosenEpisode();
}

void PopupDebugNavigation::StartChosenEpisode() {
    // Read again here, because the dropdowns may have changed since TestEpisode was pressed.
    StoreChoices();
    // Everything is checked before anything changes: a refused start leaves the menu as it was.
    LibraryData* library = App::Library();
    const std::optional<int> episode = EpisodeNumberOf(s_episodeKey);
    const LibraryData::BookRef current = library ? library->GetBook() : nullptr;
    const LibraryData::BookRef chosen = library ? library->GetBook(s_bookKey) : nullptr;
    // -1 stands for no book and skips the lookup by id, so one test of book below covers an absent
    // library, an unknown key and an unknown id.
    const int bookID = chosen ? chosen->GetID() : -1;
    const LibraryData::BookRef book = bookID >= 0 ? library->GetBookByID(bookID) : nullptr;
    if (!episode || !current || !book) {
        engine::log::Debug("debug menu: no episode for \"" + s_bookKey + "\" / \"" + s_episodeKey + "\"");
        return;
    }
    current->currentEpisode = *episode;
    App::SetBook(book->key);
    // The parameters are replaced as a whole, so the test mode must be set after this, and both
    // before the scene that uses them is opened.
    NarrativeCanvas::sharedParams =
        NarrativeCanvas::NarrativeCanvasParams::SetupFromBookEpisode(bookID, *episode);
    NarrativeCanvas::sharedParams.SetQA_Mode();
    ScreenLoader::Open(book->GetBookScene(), true);
    Close(onHide);
}

void PopupDebugNavigation::OnPopupPanelButtonClick(const std::string& tag, PopupButton*) {
    // The callback is passed by value: the popup manager gets its own copy and onHide stays
    // filled.
    if (Tag(tag) == "close") Close(onHide);
}

void PopupDebugNavigation::Close(std::function<void()> then) {
    // Listening stops before the popup manager takes over, so a change of the dropdown during the
    // closing is not stored.
    StopListeningToImporter();
    PopupManager::Instance()->Done(this, std::move(then));
}

void PopupDebugNavigation::StopListeningToImporter() {
    if (engine::ui::Dropdown* importer = _importer.Get())
        importer->onValueChanged.Unsubscribe(importerListener);
    // Both Close and OnDestroy come here; clearing the token keeps the second call from handing in
    // the old one again.
    importerListener = 0;
}

// Static, since the menu that started the detour has been closed by then. The new menu gets no
// onHide, so the earlier menu's callback is not carried over.
void PopupDebugNavigation::ComeBack(const HiddenObjects& hidden) {
    for (const auto& [name, object] : hidden) {
        // An object destroyed during the detour leaves an empty reference, which is skipped.
        if (object) object->SetActive(true);
    }
    Show();
}

void PopupDebugNavigation::ReportAndComeBack(const std::string& body, HiddenObjects hidden) {
    PopupInfo::ShowLiteral("DEBUG", body, [hidden = std::move(hidden)] { ComeBack(hidden); });
}
