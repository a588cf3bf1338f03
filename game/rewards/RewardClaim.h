#pragma once
// RewardClaim: the full-screen overlay that reveals rewards before their caller credits
// them. The items fly in one by one over a darkening backdrop; a tap (or the time-out)
// sends them flying out, and at the end of that flight the caller's onClose runs: that is
// where the caller credits each item with Game::ItemAdd and saves. The overlay credits
// nothing itself. It sits on the popup layer's overlay, above any open popup, and takes
// every tap while it shows.
//   RewardClaim::Show(items, [items] { for (auto& i : items) game->ItemAdd(i, tag); game->Save(); },
//                     0, true, 0);
// Revealing (taps ignored) -> shown -> claiming (a second tap ignored) -> closed: Showed
// cleared, the static OnClose run once and cleared, the object gone 0.01 s later.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/effects/ParticleEmitter.h"
#include "engine/events/Event.h"
#include "engine/math/Vector.h"
#include "engine/routines/Routine.h"
#include "engine/templates/Describe.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "game/core/save/GameItem.h"
#include "game/rewards/ItemPrefab.h"

class RewardClaim : public engine::Component {
public:
    struct ItemRootInstance {
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::Animator> animator;
        engine::Ref<engine::ParticleEmitter> particles;
        engine::Ref<ItemPrefab> item;
    };

    static constexpr std::string_view TemplatePath = "Popups/RewardClaim";
    static constexpr std::string_view runtimeName = "Runtime - RewardClaim";
    static constexpr float BackdropAlpha = 0.8f;
    static constexpr double ItemInterval = 0.15;  // real seconds between arrivals
    static constexpr double LeaveInterval = 0.1;  // between departures
    static constexpr double CloseDelay = 0.65;    // from the caller's callback to the close

    static inline engine::Event<> OnClose;  // the next overlay to close runs it, then clears it
    static inline bool Showed = false;      // from an overlay's first frame to its close

    std::vector<GameItem> itemsData;
    std::function<void()> onClose;  // the caller's; runs once, as the items leave
    float timeout = 0;              // above 0: claims by itself this long after the reveal
    float yOffset = 0;              // added to every slot's y

    // Template fields.
    engine::Ref<engine::ui::Image> background;
    engine::Ref<engine::GameObject> itemsRoot;
    engine::Ref<engine::GameObject> itemTemplate;
    engine::tween::Ease easeIn = engine::tween::Ease::OutBack;
    float easeInTime = 0.45f;
    engine::tween::Ease easeOut = engine::tween::Ease::InBack;
    float easeOutTime = 0.4f;

    std::vector<ItemRootInstance> itemInstances;
    bool isCreating = false;
    bool isClaiming = false;

    // The overlay shown; none, and onClose never runs, without the template or the popup layer.
    static RewardClaim* Show(std::vector<GameItem> _itemsData, std::function<void()> _onClose, float timeout,
                             bool backgroundEnabled, float _yOffset);
    static RewardClaim* Find();  // the overlay shown, by its object's name

    void OnClick();  // the tap: starts the claim once the items are in

    // Where the item at `index` of `count` lands, before yOffset: two side by side, else
    // the middle, right and left of a top row and of a row below; the seventh and later
    // land on the first.
    static engine::Vector2 Slot(std::size_t index, std::size_t count);

    static void Describe(engine::ComponentType<RewardClaim>& type);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Reveal();
    engine::Routine Claim();
};
