#pragma once
// SwitchViewController: the episode stage's two views. In the body view the cast stands
// full size on the background; in the close view the background (the first child of
// `background`, the scene) zooms in, the bottom panel's decoration fades out, the player's
// text area moves to its close-up place and the panel of whoever speaks moves into focus
// while the others move aside. Each panel taking part has a SwitchViewTransition.
// For its first 2 s the switcher takes the panels' resting places and SwitchView does
// nothing; called before the switcher has started, it takes them at once and switches.
//   controller->SwitchView(SwitchViewController::SwitchViewStatus::CLOSE);
//   controller->SetCurrentFocus(slotTransition);   // per line, close view only
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/routines/Routine.h"
#include "engine/templates/Describe.h"
#include "engine/ui/Image.h"

class SwitchViewTransition;

class SwitchViewController : public engine::Component {
public:
    enum class SwitchViewStatus {
        CLOSE = 0,
        BODY = 1,
    };
    static constexpr float kStartupSeconds = 2;
    static constexpr float kCloseZoom = 1.45f;
    static constexpr float kCloseY = -400;

    SwitchViewStatus currentStatus = SwitchViewStatus::BODY;
    engine::Ref<SwitchViewTransition> currentFocus;  // close view only
    engine::Ref<SwitchViewTransition> player, cabaner1, cabaner2, narrator;
    engine::Ref<engine::GameObject> background;  // its first child zooms
    std::vector<engine::Ref<engine::ui::Image>> separatorImages;
    float transitionDuration = 0.5f;
    engine::Ref<engine::GameObject> playerDialogTransform;
    engine::Ref<engine::GameObject> playerDialogFocusTransform;
    std::vector<engine::Ref<engine::GameObject>> outOfFocusDialogItems;  // body view only
    std::vector<engine::Ref<engine::GameObject>> focusDialogItems;       // close view only
    engine::Vector2 startDialoguePosition;
    bool initializing = false;

    void SwitchView(SwitchViewStatus status);
    void SetCurrentFocus(SwitchViewTransition* transition);
    bool IsInitialized() const;
    void CheckInitialized();
    void InterfaceTransition(bool zoom);

    static void Describe(engine::ComponentType<SwitchViewController>& type);

protected:
    void Start() override;

private:
    engine::Routine CR_Initialize();
    void InitTransitions();
    bool HoldsCabaner(const SwitchViewTransition& transition) const;
    bool started = false;
};
