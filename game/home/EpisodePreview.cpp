#include "game/home/EpisodePreview.h"

#include "engine/core/GameObject.h"
#include "engine/templates/ComponentType.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/content/LibraryData.h"
#include "game/core/content/ResourcesEx.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"

static const engine::ComponentRegistration<EpisodePreview> registration("EpisodePreview");

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void ShowLabel(const engine::Ref<engine::ui::Label>& label, bool active) {
    if (label) label->Owner().SetActive(active);
}

}  // namespace

void EpisodePreview::Describe(engine::ComponentType<EpisodePreview>& type) {
    type.Field("title", &EpisodePreview::title)
        .Field("resume", &EpisodePreview::resume)
        .Field("titleLocked", &EpisodePreview::titleLocked)
        .Field("titleUnreleased", &EpisodePreview::titleUnreleased)
        .Field("cover", &EpisodePreview::cover)
        .Field("button", &EpisodePreview::button)
        .Field("groupAnim", &EpisodePreview::groupAnim)
        .Field("playableContentTickets", &EpisodePreview::playableContentTickets)
        .Field("playableContent", &EpisodePreview::playableContent)
        .Field("notPlayableContent", &EpisodePreview::notPlayableContent)
        .Field("contentCompleted", &EpisodePreview::contentCompleted)
        .Field("contentUnreleased", &EpisodePreview::contentUnreleased)
        .Field("episodeID", &EpisodePreview::episodeID);
}

void EpisodePreview::Init(const std::string& bookKey, const std::vector<std::string>& texts, int _episodeID,
                          int animDelay, Callbacks callbacks, bool completed, bool unreleased) {
    episodeID = _episodeID;
    const std::string summary = texts.size() > 1 ? texts[1] : "";
    if (title) title->SetText(texts.empty() ? "" : texts[0]);
    if (resume) resume->SetText(summary);

    if (LibraryData* library = App::Library(); library && cover) {
        if (auto picture =
                ResourcesEx::ToPicture(library->GetEpisodeCover(bookKey, unreleased ? -1 : episodeID - 1)))
            cover->picture = picture;
    }

    ShowLabel(title, true);
    Show(titleLocked, false);
    Show(titleUnreleased, false);
    Show(contentCompleted, false);
    Show(contentUnreleased, false);

    if (unreleased) {
        if (button) button->interactable = false;
        Show(contentUnreleased, true);
        Show(titleUnreleased, true);
        Show(notPlayableContent, false);
        Show(playableContent, false);
        ShowLabel(title, false);
        if (resume) resume->SetText(App::T("episodeUnreleasedInfo"));
    } else if (completed) {
        if (button) button->interactable = false;
        Show(contentCompleted, true);
        Show(notPlayableContent, false);
        Show(playableContent, false);
    } else if (!callbacks.empty()) {
        Show(playableContent, true);
        ::Game* game = App::Game();
        Show(playableContentTickets, game && game->TicketEpisodesGet(App::Book()) < episodeID);
        Show(contentCompleted, false);
        Show(notPlayableContent, false);
        if (button) {
            for (std::function<void()>& action : callbacks) button->onClick.Subscribe(std::move(action));
            button->onClick.Subscribe([n = episodeID] {
                LibraryData* library = App::Library();
                if (const LibraryData::BookRef current = library ? library->GetBook() : nullptr)
                    current->currentEpisode = n;
            });
        }
    } else {
        if (button) button->interactable = false;
        Show(notPlayableContent, true);
        Show(titleLocked, true);
        ShowLabel(title, false);
        Show(playableContent, false);
        Show(contentCompleted, false);
        if (resume) resume->SetText(App::T("episodeLockedInfo"));
    }

    if (groupAnim) {
        groupAnim->Rect().anchoredPosition.x = 100.0f + 1000.0f * static_cast<float>(animDelay);
        engine::tween::MoveAnchoredX(*groupAnim, 0, 0.2f).SetEase(engine::tween::Ease::OutQuart);
    }
}
