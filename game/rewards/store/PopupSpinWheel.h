#pragma once
// PopupSpinWheel: the spin wheel. It opens with the presenter sliding in and her bubble
// and the spin button popping up; "spin" (and "close": the back key and the backdrop spin
// it too, the wheel has no plain close) starts the one spin of the opening:
//   idle -> spinning (the prize's animator state "shot1".."shot8" plays for 0.75 of its
//   clip) -> reward overlay -> credited ("REWARDSPINWHEEL"), next spin at the next local
//   midnight, spin day advanced (wrapping after the last list), saved, OnSpin -> closed.
// The day list is the spin day's; a day beyond the lists (rules shortened remotely) draws
// a random one. Draw picks among `count` choices; tests put a fixed one in.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/Color.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Shadow.h"
#include "game/core/save/GameItem.h"
#include "game/core/ui/Popup.h"

class PopupSpinWheel : public Popup {
public:
    static constexpr float SpinShare = 0.75f;        // of the clip's length waited before the reveal
    static constexpr float PresenterStartX = -2000;  // local x the presenter slides in from

    static inline int day = 1;                                         // the spin day of the spin under way
    static inline engine::Event<> OnSpin;                              // a spin's prize has been credited
    static inline std::function<std::size_t(std::size_t count)> Draw;  // uniform in [0, count)

    // Template fields.
    engine::Ref<engine::Animator> spinner;
    std::vector<std::shared_ptr<engine::AnimationClip>> spins;  // in clip-index order
    engine::Ref<engine::GameObject> presenter;
    engine::Ref<engine::GameObject> bubble;
    engine::Ref<engine::GameObject> spin;  // the spin button's transform
    engine::Ref<engine::ui::Button> spinBt;
    engine::Ref<engine::ui::Label> spinTx;
    engine::Ref<engine::ui::Image> spinIm;
    engine::Ref<engine::ui::Shadow> spinShadow;
    engine::Color spinColor;
    engine::Color shadowColor;

    std::function<void()> onClose;
    std::vector<std::vector<GameItem>> prizes;  // the day lists of this opening
    std::size_t prizeIndex = 0;                 // the day list drawn from

    // Nothing (and onClose never runs) when the rules have no day list.
    static PopupSpinWheel* Show(std::function<void()> onClose);

    static std::string PrizeToAnim(const GameItem& prize);
    static std::size_t PrizeToAnimIndex(const GameItem& prize);
    // What a prize gives: gems for the gem prizes and the jackpot, else the prize itself.
    static GameItem PrizeToReward(const GameItem& prize, int jackpotGems);

    void ShowPopup() override;
    void OnPopupPanelButtonClick(const std::string& tag, PopupButton* button) override;
    bool IsSpinning() const { return spinning; }

    static void Describe(engine::ComponentType<PopupSpinWheel>& type);

protected:
    void OnDestroy() override;

private:
    engine::Routine Spin();
    void Credit(const GameItem& reward);
    static std::size_t DrawIndex(std::size_t count);

    bool spinning = false;
    float presenterX = 0;
    bool presenterPlaced = false;
};
