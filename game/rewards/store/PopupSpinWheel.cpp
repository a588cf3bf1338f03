/*
 * Runs a prize wheel from its opening animation to the credited reward. Show takes the day lists
 * and does not open without them; a click starts Spin, which picks a prize by the saved spin day,
 * plays the matching animation and hands the reward to RewardClaim. The claim's callback, Credit,
 * adds the item, moves the day on, saves and closes. The static day is read from the save at the
 * start of each spin and written back in Credit.
 */
#include "game/rewards/store/PopupSpinWheel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TestReset.h"
#include "engine/templates/ComponentType.h"
#include "engine/tween/Tween.h"
#include "game/core/helpers/ActionExtensions.h"
#include "game/core/helpers/Util.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"
#include "game/core/ui/PopupManager.h"
#include "game/online/Analytics.h"
#include "game/rewards/RewardClaim.h"
#include "game/rewards/store/SpinWheel.h"

namespace {

const engine::ComponentRegistration<PopupSpinWheel> registration("PopupSpinWheel");

const engine::TestReset reset{[] {
    PopupSpinWheel::OnSpin.Clear();
    PopupSpinWheel::day = 1;
    PopupSpinWheel::Draw = nullptr;
}};

// Pairs an item type with the zero-based index of its wheel segment.
struct PrizeAnim {
    GameItemType type;
    std::size_t index;
};

// The wheel's eight segments; any other prize lands on the first.
constexpr PrizeAnim kAnims[] = {
    {GameItemType::lives_infinite, 0}, {GameItemType::gems_small, 1}, {GameItemType::gems_medium, 2},
    {GameItemType::gems_large, 6},     {GameItemType::jackpot, 7},
};

}  // namespace

void PopupSpinWheel::Describe(engine::ComponentType<PopupSpinWheel>& type) {
    type.Inherit<Popup>()
        .Field("spinner", &PopupSpinWheel::spinner)
        .Field("spins", &PopupSpinWheel::spins)
        .Field("presenter", &PopupSpinWheel::presenter)
        .Field("bubble", &PopupSpinWheel::bubble)
        .Field("spin", &PopupSpinWheel::spin)
        .Field("spinBt", &PopupSpinWheel::spinBt)
        .Field("spinTx", &PopupSpinWheel::spinTx)
        .Field("spinIm", &PopupSpinWheel::spinIm)
        .Field("spinShadow", &PopupSpinWheel::spinShadow)
        .Field("spinColor", &PopupSpinWheel::spinColor)
        .Field("shadowColor", &PopupSpinWheel::shadowColor);
}

PopupSpinWheel* PopupSpinWheel::Show(std::function<void()> onClose) {
    auto prizes = SpinWheel::GetPrizes();
    if (!prizes || prizes->empty()) return nullptr;
    auto* popup = PopupManager::Create<PopupSpinWheel>("PopupSpinWheel");
    if (!popup) return nullptr;
    popup->onClose = std::move(onClose);
    popup->prizes = std::move(*prizes);
    PopupManager::Instance()->Show(popup);
    return popup;
}

std::size_t PopupSpinWheel::PrizeToAnimIndex(const GameItem& prize) {
    // These three keys take indices 3 to 5, which kAnims leaves out. They are tested first, so a
    // key match wins over the item's type.
    if (prize.key == "boo_directional") return 3;
    if (prize.key == "boo_bomb") return 4;
    if (prize.key == "boo_cbomb") return 5;
    for (const PrizeAnim& anim : kAnims) {
        if (prize.type() == anim.type) return anim.index;
    }
    return 0;
}

std::string PopupSpinWheel::PrizeToAnim(const GameItem& prize) {
    // Animator states count from one while indices count from zero: the jackpot's index 7 plays
    // "shot8".
    return "shot" + std::to_string(PrizeToAnimIndex(prize) + 1);
}

GameItem PopupSpinWheel::PrizeToReward(const GameItem& prize, int jackpotGems) {
    switch (prize.type()) {
        case GameItemType::jackpot:
            // The jackpot's own quantity is ignored; with jackpotGems at 500 it gives 500 gems.
            return GameItem(GameItemType::gems, jackpotGems);
        case GameItemType::gems_small:
        case GameItemType::gems_medium:
        case GameItemType::gems_large:
            return GameItem(GameItemType::gems, prize.quantity);
        default:
            return prize;
    }
}

void PopupSpinWheel::ShowPopup() {
    // Opening is accepted only from hidden or while closing, so a second call does not restart an
    // opening under way.
    if (state != State::Hidden && state != State::AnimatingOut) return;
    Owner().SetActive(true);
    if (spinBt) spinBt->interactable = true;
    state = State::AnimatingIn;
    if (bubble) bubble->Rect().localScale = {0, 0, 1};
    if (spin) spin->Rect().localScale = {0, 0, 1};
    auto sequence = engine::tween::MakeSequence(*this);
    if (presenter) {
        // The resting x is read once. On a reopening in mid-slide the current x would be a passing
        // value, and the presenter would come to rest in the wrong place.
        if (!presenterPlaced) presenterX = presenter->Rect().anchoredPosition.x;
        presenterPlaced = true;
        presenter->Rect().anchoredPosition.x = PresenterStartX;
        sequence.Append(engine::tween::MoveAnchoredX(*presenter, presenterX, 0.65f));
    }
    // With all three parts present the steps run one after another: the presenter arrives at 0.65
    // s, the bubble grows from 0.8 to 1.0 s and the spin button from 1.3 to 1.5 s.
    sequence.AppendInterval(0.15f);
    if (bubble) sequence.Append(engine::tween::Scale(*bubble, 1.0f, 0.2f));
    sequence.AppendInterval(0.3f);
    if (spin) sequence.Append(engine::tween::Scale(*spin, 1.1f, 0.2f));
    // OnShowed follows the end of AnimateIn, not the end of the sequence above.
    AnimateIn([self = engine::Ref<PopupSpinWheel>(this)] {
        if (self) self->OnShowed();
    });
}

void PopupSpinWheel::OnPopupPanelButtonClick(const std::string& tag, PopupButton*) {
    const std::string name = Tag(tag);
    if ((name != "spin" && name != "close") || spinning) return;
    // Set before the routine starts and not cleared again, so further clicks on this popup are
    // ignored.
    spinning = true;
    StartRoutine(Spin());
}

std::size_t PopupSpinWheel::DrawIndex(std::size_t count) {
    // The count must be above 0. A result of Draw beyond the range is folded back into it: 7 with
    // 5 choices gives 2.
    return Draw ? Draw(count) % count : Core::Util::RandomIndex(count);
}

engine::Routine PopupSpinWheel::Spin() {
    if (spinBt) spinBt->interactable = false;
    if (spinTx) spinTx->color = engine::Color{0.8f, 0.8f, 0.8f, 1};
    if (spinIm) spinIm->color = spinColor;
    if (spinShadow) spinShadow->color = shadowColor;
    if (bubble) engine::tween::Scale(*bubble, 0.0f, 0.2f);

    Game* game = App::Game();
    // A damaged save's day below 1 would index before the lists: it starts the cycle.
    day = game ? std::max(game->SpinDay(), 1) : 1;
    const std::size_t count = prizes.size();
    // The day counts from one: with 7 lists, day 3 takes index 2, while day 9 lies beyond them and
    // draws any of the 7.
    prizeIndex = static_cast<std::size_t>(day) > count ? DrawIndex(count) : static_cast<std::size_t>(day - 1);
    const std::vector<GameItem>& list = prizes[prizeIndex];
    const GameItem prize = list.size() == 1 ? list.front() : list[DrawIndex(list.size())];

    if (spinner) spinner->Play(PrizeToAnim(prize));
    const std::size_t clip = PrizeToAnimIndex(prize);
    // A missing clip counts as length 0, so the reward comes without a wait; a clip of 4 s is
    // waited on for 3 s.
    const float length = clip < spins.size() && spins[clip] ? spins[clip]->Length() : 0;
    co_await engine::WaitForSeconds(SpinShare * length);

    const GameItem reward = PrizeToReward(prize, SpinWheel::GetJackpotGems());
    RewardClaim::Show(
        {reward},
        [self = engine::Ref<PopupSpinWheel>(this), reward] {
            if (self) self->Credit(reward);
        },
        0, true, 0);
}

void PopupSpinWheel::Credit(const GameItem& reward) {
    Game* game = App::Game();
    if (game) game->ItemAdd(reward, Analytics::ISOURCE_SPINWHEEL);
    SpinWheel::SetSpinNextDay(false);
    // With 7 lists, day 7 becomes 8 and wraps to 1; a day already beyond the lists also restarts
    // at 1.
    day += 1;
    if (static_cast<std::size_t>(day) > prizes.size()) day = 1;
    if (game) {
        game->SetSpinDay(day);
        // Saved after the item and the new day are both set, so one save holds both.
        game->Save(false, true);
    }
    OnSpin.Raise();
    if (PopupManager* popups = PopupManager::Instance()) popups->Done(this, onClose);
}

void PopupSpinWheel::OnDestroy() {
    // The event is static and loses its handlers here, so a listener has to subscribe again for
    // the next opening.
    OnSpin.Clear();
}
