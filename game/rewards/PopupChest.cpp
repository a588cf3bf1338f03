/*
 * Offers a book's chest, plays its opening and credits the prizes. The claimed count in the save
 * decides which chest comes next. Show fills a popup with one prize list, the "open" button starts
 * the Open routine, and control then passes through the reward overlay and the popup's closing
 * before Claim writes to the save. Nothing is credited until then, so a popup that vanishes
 * earlier leaves its chest unclaimed.
 */
#include "game/rewards/PopupChest.h"

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/templates/ComponentType.h"
#include "game/core/audio/AudioManager.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"
#include "game/core/ui/PopupManager.h"
#include "game/online/Analytics.h"
#include "game/rewards/RewardClaim.h"

static const engine::ComponentRegistration<PopupChest> registration("PopupChest");

void PopupChest::Describe(engine::ComponentType<PopupChest>& type) {
    type.Inherit<Popup>()
        .Field("boxSkeleton", &PopupChest::boxSkeleton)
        .Field("animator", &PopupChest::animator)
        .Field("Chest", &PopupChest::Chest);
}

int PopupChest::GetNextGoal(const std::string& bookKey) {
    ::Game* game = App::Game();
    if (!game) return NoSaveGoal;
    // With 2 chests claimed the goal is 2 * 20 + 20 = 60.
    return game->GetEndOfChapterClaimed(bookKey) * EpisodesPerChest + EpisodesPerChest;
}

int PopupChest::GetBookLastPlayedLevel(const std::string& bookKey) {
    ::Game* game = App::Game();
    if (!game) return 0;
    const int episode = game->PlayingEpisodeGet(bookKey);
    // Episode 1 alone does not show that the book was started, so an empty player configuration
    // turns it into 0.
    if (episode == 1 && game->PlayerConfigGet(bookKey).empty()) return 0;
    return episode;
}

bool PopupChest::HasPendingToClaim(const std::string&) {
    return false;
}

std::optional<PopupChest::ListPrizes> PopupChest::LoadPrizes() {
    const auto text = engine::Resources::LoadText(PrizesResource);
    if (!text) return std::nullopt;
    auto prizes = records::ReadText<ListPrizes>(*text);
    // A missing resource returns silently above, while text that does not parse is logged; the
    // caller gets no prizes either way.
    if (!prizes) {
        engine::log::Debug("chest prizes unreadable: " + prizes.error());
        return std::nullopt;
    }
    return std::move(prizes).value();
}

PopupChest* PopupChest::Show(const std::string& bookKey, std::function<void()> onClose) {
    ::Game* game = App::Game();
    if (!game) return nullptr;
    const int claimed = game->GetEndOfChapterClaimed(bookKey);
    const int chapters = (GetBookLastPlayedLevel(bookKey) - 1) / EpisodesPerChest + 1;
    if (chapters == 0 || claimed >= chapters) return nullptr;
    // Loaded before the popup is created, so missing or empty prizes leave no unused popup behind.
    const auto prizes = LoadPrizes();
    if (!prizes || prizes->list.empty()) return nullptr;
    const std::size_t at = static_cast<std::size_t>(claimed) + 1;
    auto* popup = PopupManager::Create<PopupChest>("PopupChest");
    if (!popup) return nullptr;
    popup->listPrizes = at < prizes->list.size() ? prizes->list[at] : prizes->list.front();
    popup->bookKey = bookKey;
    popup->onClose = std::move(onClose);
    popup->isOpening = false;
    PopupManager::Instance()->Show(popup);
    return popup;
}

void PopupChest::OnPopupPanelButtonClick(const std::string& tag, PopupButton*) {
    // The flag stays set for the rest of this showing, so a second press cannot start Open again
    // and credit the prizes twice. Tags other than "open" do nothing.
    if (Tag(tag) != "open" || isOpening) return;
    isOpening = true;
    StartRoutine(Open());
}

engine::Routine PopupChest::Open() {
    if (animator) animator->SetTrigger("open");
    AudioManager::Play("Open_Gift");
    if (boxSkeleton) {
        auto opening = boxSkeleton->SetAnimation(0, "open", false);
        if (opening && opening.value()) opening.value()->mixDuration = 0.25f;
        skeleton::AnimationState* state = boxSkeleton->GetAnimationState();
        if (!state || !state->AddAnimation(0, "open_idle", true, 1.4f))
            engine::log::Debug("the chest rig cannot play \"open_idle\"");
    }
    co_await engine::WaitForSeconds(RevealDelay);
    // The callback holds the popup as a Ref because it may be destroyed while the prizes are
    // revealed; in that case nothing is claimed.
    RewardClaim::Show(
        listPrizes,
        [popup = engine::Ref<PopupChest>(this)] {
            if (!popup || !PopupManager::Instance()) return;
            // Taken now: the popup is gone by the time they are credited.
            PopupManager::Instance()->Done(
                popup.Get(), [prizes = popup->listPrizes, book = popup->bookKey, onClose = popup->onClose] {
                    Claim(prizes, book, onClose);
                });
        },
        0, false, RevealOffset);
}

void PopupChest::Claim(const std::vector<GameItem>& prizes, const std::string& bookKey,
                       const std::function<void()>& onClose) {
    if (::Game* game = App::Game()) {
        for (const GameItem& prize : prizes) game->ItemAdd(prize, Analytics::ISOURCE_ENDOFDAY);
        // Raising the count from 2 to 3 moves the next goal from 60 to 80. The items and the count
        // both change before the single Save, so they are stored together.
        game->SetEndOfChapterClaimed(bookKey, game->GetEndOfChapterClaimed(bookKey) + 1);
        game->Save(true, true);
    }
    if (onClose) onClose();
}
