/*
 * Fills two cards from different sources: the cloud card from the summary text inside the progress
 * node, the local card from the running game. Show stores timestamps, callbacks and progress
 * before Initialize reads them, and only then displays the popup. A button click leads through
 * GetCloud or KeepLocal to Confirm, which asks a second question and, once that is accepted, hands
 * the chosen callback to the popup manager as this popup closes.
 */
#include "game/online/PopupCloud.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/templates/ComponentType.h"
#include "game/core/helpers/Util.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"
#include "game/core/save/SaveValues.h"
#include "game/core/time/NetworkTime.h"
#include "game/core/ui/PopupManager.h"
#include "game/core/ui/PopupQuestion.h"

static const engine::ComponentRegistration<PopupCloud> registration("PopupCloud");

namespace {

// A whole number with thousands separators; "" when the text is no integer.
std::string Count(std::string_view text) {
    // Text that fails to parse gives an empty string rather than a zero, so a damaged figure is
    // not shown as a real amount.
    const auto value = savevalues::ParseInteger(text);
    return value ? Core::Util::NumberToString(static_cast<double>(*value), false) : std::string();
}

// The warning with its save time: every "{0}" becomes the time.
std::string WithSaveTime(std::string text, const std::string& time) {
    // The search resumes behind the inserted time, so replaced text is not scanned again. With
    // "{0}" at 5 and a time of 19 characters, it goes on from 24.
    constexpr std::string_view placeholder = "{0}";
    for (auto at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + time.size()))
        text.replace(at, placeholder.size(), time);
    return text;
}

}  // namespace

// Ties the template's field names to the members; a name changed here must change in the template
// too, or the label stays unbound.
void PopupCloud::Describe(engine::ComponentType<PopupCloud>& type) {
    type.Inherit<Popup>()
        .Field("_cloudTS", &PopupCloud::_cloudTS)
        .Field("_cloudGems", &PopupCloud::_cloudGems)
        .Field("_cloudTickets", &PopupCloud::_cloudTickets)
        .Field("_cloudGames", &PopupCloud::_cloudGames)
        .Field("_cloudProgress", &PopupCloud::_cloudProgress)
        .Field("_localTS", &PopupCloud::_localTS)
        .Field("_localGems", &PopupCloud::_localGems)
        .Field("_localTickets", &PopupCloud::_localTickets)
        .Field("_localGames", &PopupCloud::_localGames)
        .Field("_localProgress", &PopupCloud::_localProgress);
}

PopupCloud* PopupCloud::Show(std::int64_t localTimestamp, std::int64_t cloudTimestamp,
                             std::function<void()> onGetCloud, std::function<void()> onKeepLocal,
                             Json progress) {
    auto* popup = PopupManager::Create<PopupCloud>("PopupCloud");
    // Neither callback runs in this case and the loading display is left as it is, so the caller
    // has to handle the null.
    if (!popup) return nullptr;
    popup->_localTimestamp = localTimestamp;
    popup->_cloudTimestamp = cloudTimestamp;
    popup->_onGetCloud = std::move(onGetCloud);
    popup->_onKeepLocal = std::move(onKeepLocal);
    popup->_progress = std::move(progress);
    popup->Initialize();
    App::ShowLoading(false);
    PopupManager::Instance()->Show(popup);
    return popup;
}

std::string PopupCloud::BookFriendlyName(std::string_view bookId) {
    return bookId == "marivane_1" ? "Marivane Season 1" : std::string(bookId);
}

std::string PopupCloud::GetPlayingString(std::string_view name, int episodesNum) {
    const std::string count = std::to_string(episodesNum);
    // Anything below 2 takes the singular, so zero reads "0 episode played".
    const char* unit = episodesNum < 2 ? "episode" : "episodes";
    return "<color=yellow>Playing</color><br><b>" + std::string(name) + "</b><br><b>" + count + "</b> " +
           unit + " played";
}

std::string PopupCloud::GetPlayingString(std::string_view name, std::string_view episodesNum) {
    const auto value = savevalues::ParseInteger(episodesNum);
    // The range check comes before the narrowing cast: "3000000000" parses but exceeds an int, so
    // it counts as 0, just like text that is no number.
    const bool fits = value && *value >= INT32_MIN && *value <= INT32_MAX;
    return GetPlayingString(name, fits ? static_cast<int>(*value) : 0);
}

std::string PopupCloud::SaveTime(std::int64_t timestamp) {
    const std::string text = NetworkTime::TimestampToString(timestamp, true);
    // The fallback has the same 19-character layout as a real time, so both cards and the warning
    // always have something to show.
    return text.empty() ? "0000/00/00 00:00:00" : text;
}

void PopupCloud::Initialize() {
    SetText(_cloudTS, SaveTime(_cloudTimestamp));
    SetText(_localTS, SaveTime(_localTimestamp));
    FillCloudFigures();
    FillLocalFigures();
}

void PopupCloud::FillCloudFigures() {
    // find is called only on an object; for any other JSON kind the end iterator stands in, and
    // hasSummary keeps it from being dereferenced.
    const auto summary = _progress.is_object() ? _progress.find("summary") : _progress.end();
    const bool hasSummary = _progress.is_object() && summary != _progress.end() && summary->is_string();
    const auto parts =
        hasSummary ? savevalues::Split(summary->get<std::string>(), ';') : std::vector<std::string>();
    // The summary holds gems;tickets;launches;book;episodes. "1200;5;3;marivane_1;4" fills the
    // launches with 3 and the progress with Marivane Season 1 and 4 episodes played. Any other
    // number of parts is rejected as a whole.
    if (parts.size() != 5) {
        SetText(_cloudGames, "");
        SetText(_cloudProgress, "");
        return;  // gems and tickets keep the template's text
    }
    // An empty part leaves the template's text in place, whereas a part that is no integer sets an
    // empty text through Count.
    if (!parts[0].empty()) SetText(_cloudGems, Count(parts[0]));
    if (!parts[1].empty()) SetText(_cloudTickets, Count(parts[1]));
    SetText(_cloudGames, parts[2]);
    SetText(_cloudProgress, GetPlayingString(BookFriendlyName(parts[3]), std::string_view(parts[4])));
}

void PopupCloud::FillLocalFigures() {
    ::Game* game = App::Game();
    // With no game loaded the local labels keep the template's text; the save time was already set
    // by Initialize.
    if (!game) return;
    SetText(_localGems, Core::Util::NumberToString(game->Gems(), false));
    SetText(_localTickets, Core::Util::NumberToString(game->Tickets(), false));
    SetText(_localGames, std::to_string(game->GamesPlayed()));
    const std::string book = game->BookLast();
    SetText(_localProgress, GetPlayingString(BookFriendlyName(book), game->TicketEpisodesGet(book)));
}

void PopupCloud::OnPopupPanelButtonClick(const std::string& tag, PopupButton*) {
    const std::string t = Tag(tag);
    if (t == "getcloud") return GetCloud();
    if (t == "keeplocal") return KeepLocal();
    // Everything else, the back key and the backdrop among them: the player must choose.
}

void PopupCloud::GetCloud() {
    Confirm("mergeWarningCloud", _cloudTimestamp, _onGetCloud);
}

void PopupCloud::KeepLocal() {
    Confirm("mergeWarningLocal", _localTimestamp, _onKeepLocal);
}

// The choice arrives by value, so the question's handler owns its own copy and the popup's member
// stays usable if the player declines and picks again.
void PopupCloud::Confirm(const char* warningKey, std::int64_t timestamp, std::function<void()> choice) {
    engine::Ref<PopupCloud> self = this;
    const std::string warning = WithSaveTime(App::T(warningKey), SaveTime(timestamp));
    PopupQuestion::Show(
        App::T("are_sure"), warning,
        [self, choice = std::move(choice)] {
            // The question is answered later, when this popup may already be gone; the choice is
            // then dropped.
            if (!self) return;
            App::ShowLoading(true);
            PopupManager::Instance()->Done(self.Get(), choice);
        },
        {}, {}, {}, 0, {}, false);
}
