#pragma once
// PopupNarrativeReset: replays part of the current book (App::Book()) from the home screen:
//   episode  the one the player is on again (E), for Config::RestartEpisodeCost tickets
//   volume   from the first episode of the volume of the last one finished (V), for
//            Config::RestartVolumeCost tickets
//   season   the whole book, free: the name, the skin and the story variables go too
// Each asks "are you sure?" first; too few tickets open the store, and the restart runs
// when it closes only if the balance has reached the price. A restart deletes the book's
// autosaves, raises OnReset (the book preview rebuilds its list) and hands the episode
// to the home runner's play flow once the popup starts to close. No restart touches the
// episodes already unlocked with tickets: they play again for free.
//   PopupNarrativeReset::Show({});
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "game/core/content/LibraryData.h"
#include "game/core/ui/Popup.h"

namespace engine::ui {
class Button;
class Image;
class Label;
}  // namespace engine::ui

class PopupNarrativeReset : public Popup {
public:
    static constexpr std::string_view TemplatePath = "PopupNarrativeReset";  // under "Popups/"

    static inline engine::Event<> OnReset;  // after every restart, before the popup closes

    // Template fields.
    engine::Ref<engine::ui::Button> m_restartEpisode, m_restartVolume, m_restartSeason;
    engine::Ref<engine::ui::Label> m_restartEpisodePrice, m_restartVolumePrice;
    engine::Ref<engine::ui::Label> m_restartEpisodeLabel, m_restartVolumeLabel, m_restartSeasonLabel;
    engine::Ref<engine::ui::Label> m_restartEpisodeTipLabel, m_restartVolumeTipLabel, m_restartSeasonTipLabel;
    engine::Ref<engine::ui::Image> bookImage, bookLogo;

    std::function<void()> onClose;
    LibraryData::BookRef book;  // App::Book()'s record, taken when filled

    // The popup shown, or none when it cannot be created.
    static PopupNarrativeReset* Show(std::function<void()> onClose);

    void Initialize();
    void OnPopupPanelButtonClick(const std::string& tag, PopupButton* button) override;
    void CloseNow();

    // The restart prices in tickets; a setting below 0 counts as 0.
    static int EpisodeCost();
    static int VolumeCost();

    // The episodes the options act on, for App::Book(): V, the last one finished (episode
    // 1 while the player is on 1); E, the one to replay (V, or V + 1 when the autosave is
    // already in V + 1; 0 when V is unknown); N, V's volume number.
    struct Targets {
        int V = 1;
        int E = 0;
        int N = 1;
        int volumeFirstEpisode = 1;
    };
    static Targets ComputeTargets();

    static void Describe(engine::ComponentType<PopupNarrativeReset>& type);

private:
    void AskThenRun(const std::string& title, const std::string& body, bool translate,
                    std::function<void()> restart, std::function<int()> price);
    void RestartEpisode();
    void RestartVolume();
    void RestartSeason();
    void CloseThen(std::function<void()> onHide);
    // Closes, then hands the book's playing episode to the runner ("continueBook").
    void CloseAndContinue(const std::string& bookKey);
    static void SetInteractable(const engine::Ref<engine::ui::Button>& button, bool interactable);
};
