/*
 * Offers three restarts of the current book, by episode, by volume or from the beginning, and
 * carries them out. A tap goes through AskThenRun, which asks first and sends a player short of
 * tickets to the store, and then to the matching restart method. Each of these deletes the
 * autosaves, changes the game state, saves it, raises OnReset and closes the popup with an event
 * for the home runner. ComputeTargets serves both the labels and the paid restarts, so the two
 * follow one rule.
 */
#include "game/home/PopupNarrativeReset.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/templates/ComponentType.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Shadow.h"
#include "game/core/config/Config.h"
#include "game/core/content/ResourcesEx.h"
#include "game/core/helpers/ActionExtensions.h"
#include "game/core/helpers/Util.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"
#include "game/core/ui/PopupManager.h"
#include "game/core/ui/PopupQuestion.h"
#include "game/episode/NarrativeCanvas.h"
#include "game/episode/NarrativeVars.h"
#include "game/home/RunnerLibrary.h"
#include "game/online/Analytics.h"
#include "game/online/AppsFlyerWrapper.h"
#include "game/rewards/store/PopupStore.h"

static const engine::ComponentRegistration<PopupNarrativeReset> registration("PopupNarrativeReset");

namespace {

std::string Price(int tickets) {
    return Core::Util::NumberToString(tickets, false);
}

void DeleteAutosaves(const std::string& bookKey) {
    NarrativeCanvas::RuntimeProgress_Delete(NarrativeCanvas::GetAutoSaveNames(bookKey));
}

void SendToRunner(const std::string& eventName, const std::string& bookKey,
                  const std::optional<std::string>& episode = std::nullopt) {
    // The runner is looked up when the event is sent, which may be after the popup has closed;
    // without one the event is dropped.
    if (RunnerLibrary* runner = RunnerLibrary::GetInstance())
        runner->OnGameEvent(eventName, bookKey, episode);
}

}  // namespace

void PopupNarrativeReset::Describe(engine::ComponentType<PopupNarrativeReset>& type) {
    type.Inherit<Popup>()
        .Field("m_restartEpisode", &PopupNarrativeReset::m_restartEpisode)
        .Field("m_restartVolume", &PopupNarrativeReset::m_restartVolume)
        .Field("m_restartSeason", &PopupNarrativeReset::m_restartSeason)
        .Field("m_restartEpisodePrice", &PopupNarrativeReset::m_restartEpisodePrice)
        .Field("m_restartVolumePrice", &PopupNarrativeReset::m_restartVolumePrice)
        .Field("m_restartEpisodeLabel", &PopupNarrativeReset::m_restartEpisodeLabel)
        .Field("m_restartVolumeLabel", &PopupNarrativeReset::m_restartVolumeLabel)
        .Field("m_restartSeasonLabel", &PopupNarrativeReset::m_restartSeasonLabel)
        .Field("m_restartEpisodeTipLabel", &PopupNarrativeReset::m_restartEpisodeTipLabel)
        .Field("m_restartVolumeTipLabel", &PopupNarrativeReset::m_restartVolumeTipLabel)
        .Field("m_restartSeasonTipLabel", &PopupNarrativeReset::m_restartSeasonTipLabel)
        .Field("bookImage", &PopupNarrativeReset::bookImage)
        .Field("bookLogo", &PopupNarrativeReset::bookLogo);
}

PopupNarrativeReset* PopupNarrativeReset::Show(std::function<void()> onClose) {
    auto* popup = PopupManager::Create<PopupNarrativeReset>(TemplatePath);
    if (!popup) return nullptr;
    popup->onClose = std::move(onClose);
    // Labels, prices and buttons are set before the popup is shown.
    popup->Initialize();
    PopupManager::Instance()->Show(popup);
    return popup;
}

// A price set below 0 would pass the ticket check and then grant tickets.
int PopupNarrativeReset::EpisodeCost() {
    return std::max(0, Config::RestartEpisodeCost());
}

int PopupNarrativeReset::VolumeCost() {
    return std::max(0, Config::RestartVolumeCost());
}

PopupNarrativeReset::Targets PopupNarrativeReset::ComputeTargets() {
    Targets targets;
    LibraryData* library = App::Library();
    ::Game* game = App::Game();
    const LibraryData::BookRef record = library ? library->GetBook(App::Book()) : nullptr;
    if (!record || !game) return targets;
    const int playing = game->PlayingEpisodeGet(App::Book());
    // Looks at the episode before the one being played: playing 5 gives 4. Playing 1 stays at 1,
    // since no episode comes before it.
    const LibraryData::BookEpisode* finished = record->GetEpisodeInfo(playing > 1 ? playing - 1 : playing);
    // With no usable episode or volume, the volume of episode 1 is used where there is one, so
    // that the volume label still has a number.
    if (!finished || !finished->volume) {
        const LibraryData::BookEpisode* first = record->GetEpisodeInfo(1);
        if (first && first->volume) {
            targets.N = first->volume->ID;
            targets.volumeFirstEpisode = first->volume->firstEpisodeID;
        }
        return targets;  // V is episode 1 and E is 0: both paid options off
    }
    targets.V = finished->ID;
    targets.N = finished->volume->ID;
    targets.volumeFirstEpisode = finished->volume->firstEpisodeID;
    // E is the episode to restart. With finished episode 4 it is 5 if runtime progress says 5 is
    // already under way, else 4. This reads the saved progress, so it has to be worked out before
    // the autosaves are deleted.
    targets.E = finished->ID +
                (NarrativeCanvas::RuntimeProgress_IsPlayingEpisode(App::Book(), finished->ID + 1) ? 1 : 0);
    return targets;
}

void PopupNarrativeReset::Initialize() {
    LibraryData* library = App::Library();
    // Kept for the season restart, which shows the book's name and resets its current episode.
    book = library ? library->GetBook(App::Book()) : nullptr;
    const Targets targets = ComputeTargets();

    SetText(m_restartEpisodePrice, Price(EpisodeCost()));
    SetText(m_restartEpisodeTipLabel, App::T("restartEpisodeTip"));
    SetText(m_restartEpisodeLabel, App::T("restartEpisode") + " " + std::to_string(targets.E));

    SetText(m_restartVolumePrice, Price(VolumeCost()));
    SetText(m_restartVolumeTipLabel, App::T("restartVolumeTip"));
    SetText(m_restartVolumeLabel, App::T("restartVolume") + " " + Core::Util::NumberToRoman(targets.N));

    SetText(m_restartSeasonTipLabel, App::T("restartBookTip"));
    SetText(m_restartSeasonLabel, App::T("restartBook"));
    SetInteractable(m_restartSeason, true);

    // Starting the first episode over is left to the season restart, which is always on. With
    // finished episode 1, volume is off, and episode is on only if episode 2 is under way, which
    // makes E 2.
    SetInteractable(m_restartVolume, targets.V > 1);
    SetInteractable(m_restartEpisode, targets.E > 1);

    if (library) {
        // The two covers are independent: one that yields no picture leaves the template's own
        // image in place.
        if (auto picture = ResourcesEx::ToPicture(library->GetCover(App::Book(), 1)); picture && bookImage)
            bookImage->picture = picture;
        if (auto picture = ResourcesEx::ToPicture(library->GetCover(App::Book(), 0)); picture && bookLogo)
            bookLogo->picture = picture;
    }
}

void PopupNarrativeReset::SetInteractable(const engine::Ref<engine::ui::Button>& button, bool interactable) {
    if (!button) return;
    button->interactable = interactable;
    // The shadow follows the button's state, so a disabled button also loses its shadow.
    if (auto* shadow = button->GetComponentInChildren<engine::ui::Shadow>(true))
        shadow->SetEnabled(interactable);
}

void PopupNarrativeReset::OnPopupPanelButtonClick(const std::string& tag, PopupButton*) {
    const std::string t = Tag(tag);
    // The question and the store can outlast this popup, so the restarts go through a checked
    // reference.
    const engine::Ref<PopupNarrativeReset> self(this);
    if (t == "close") {
        CloseNow();
    } else if (t == "restartepisode") {
        // Title and body are text keys here, translated by the question popup, hence the true.
        AskThenRun(
            "restartEpisode", "are_sure", true,
            [self] {
                if (self) self->RestartEpisode();
            },
            &EpisodeCost);
    } else if (t == "restartvolume") {
        AskThenRun(
            "restartVolume", "are_sure", true,
            [self] {
                if (self) self->RestartVolume();
            },
            &VolumeCost);
    } else if (t == "restartseason") {
        // This title is put together from a translated text and the book's name, so it is no
        // longer a key: both texts are translated here and the question gets false.
        const std::string name = book ? book->GetName() : "";
        AskThenRun(App::T("restartSeason") + "\n<size=20>" + name + "</size>", App::T("are_sure"), false,
                   [self] {
                       if (self) self->RestartSeason();
                   },
                   {});
    }
}

void PopupNarrativeReset::CloseNow() {
    CloseThen([onClose = onClose] { ActionExtensions::SafeInvoke(onClose); });
}

void PopupNarrativeReset::CloseThen(std::function<void()> onHide) {
    // With no popup manager nothing closes and onHide does not run.
    if (PopupManager* popups = PopupManager::Instance()) popups->Done(this, std::move(onHide));
}

// The question, then the restart: a paid one with enough tickets at once, else once the
// store closes with enough; the season restart, priced at nothing, always at once.
void PopupNarrativeReset::AskThenRun(const std::string& title, const std::string& body, bool translate,
                                     std::function<void()> restart, std::function<int()> price) {
    PopupQuestion::Show(
        title, body,
        [restart, price] {
            ::Game* game = App::Game();
            // The price is a function, so it is read at the moment of each check, not when the
            // question opens. An empty one means free and skips the ticket test.
            if (!price || (game && game->Tickets() >= price())) {
                restart();
                return;
            }
            PopupStore::Show([restart, price] {
                ::Game* game = App::Game();
                // The price cannot be empty here, because the free case has already returned. With
                // too few tickets still, nothing happens and the player has to choose again.
                if (game && game->Tickets() >= price()) restart();
            });
        },
        {}, {}, {}, 0, {}, translate);
}

void PopupNarrativeReset::RestartEpisode() {
    ::Game* game = App::Game();
    if (!game) return;
    const std::string bookKey = App::Book();
    // Read once, so the amount taken and the amount reported are the same.
    const int cost = EpisodeCost();
    // Must stay above DeleteAutosaves: E depends on the progress of the episode under way, and
    // with that gone it could come out one lower.
    const int episode = ComputeTargets().E;
    DeleteAutosaves(bookKey);
    // Spending is adding a negative amount: a cost of 3 adds -3.
    game->TicketsAdd(-cost, Analytics::ITYPE_RESTARTEPISODE + "_" + std::to_string(episode));
    game->PlayingEpisodeSet(bookKey, episode);
    // One save after both changes, so the tickets spent and the new episode are written together.
    game->Save(false, true);
    AppsFlyerWrapper::Send_TicketSpent("restart_episode", episode, cost);
    Analytics::Send_RestartEpisode(cost);
    OnReset.Raise();
    CloseAndContinue(bookKey);
}

void PopupNarrativeReset::CloseAndContinue(const std::string& bookKey) {
    // Captures copies and not this, since it runs as the popup hides. The episode is read back
    // from the game, where the restart has just set it, and is 1 when there is no game. The runner
    // hears first, then the caller.
    CloseThen([bookKey, onClose = onClose] {
        ::Game* game = App::Game();
        SendToRunner("continueBook", bookKey, std::to_string(game ? game->PlayingEpisodeGet(bookKey) : 1));
        ActionExtensions::SafeInvoke(onClose);
    });
}

void PopupNarrativeReset::RestartVolume() {
    ::Game* game = App::Game();
    if (!game) return;
    const std::string bookKey = App::Book();
    const int cost = VolumeCost();
    // Computed afresh, not kept from Initialize, so it reflects the game at the time of the
    // restart.
    const Targets targets = ComputeTargets();
    DeleteAutosaves(bookKey);
    game->TicketsAdd(-cost, Analytics::ITYPE_RESTARTVOLUME + "_" + std::to_string(targets.N));
    // Play goes back to the volume's first episode; N, the volume's own number, only names it in
    // the reports.
    game->PlayingEpisodeSet(bookKey, targets.volumeFirstEpisode);
    game->Save(false, true);
    AppsFlyerWrapper::Send_TicketSpent("restart_volume", targets.N, cost);
    Analytics::Send_RestartVolume(cost);
    OnReset.Raise();
    CloseAndContinue(bookKey);
}

void PopupNarrativeReset::RestartSeason() {
    ::Game* game = App::Game();
    if (!game) return;
    const std::string bookKey = App::Book();
    game->SetPlayingEpisode(1);
    // The library's record of the book carries its own current episode, which has to agree with
    // the game's.
    if (book) book->currentEpisode = 1;
    game->PlayerNameSet(bookKey, "");
    game->DeleteCloset();
    NarrativeVars* vars = App::GetNarrativeVars();
    if (vars) vars->ResetSeason();
    DeleteAutosaves(bookKey);
    game->Save(false, true);
    // The story variables are reset above and written by their own Save, after the game's.
    if (vars) vars->Save();
    OnReset.Raise();
    Analytics::Send_RestartSeason();
    // Here the caller's callback runs before the runner's event, the reverse of CloseAndContinue,
    // and the event starts the book as new, without an episode number.
    CloseThen([bookKey, onClose = onClose] {
        ActionExtensions::SafeInvoke(onClose);
        SendToRunner("playNewBookGeneric", bookKey);
    });
}
