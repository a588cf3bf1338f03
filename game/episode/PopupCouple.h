#pragma once
// PopupCouple: a new couple celebrated (template "Popups/PopupCouple"): two round
// portraits side by side, or one when the player is member A, hearts, the label
// "Leo & Gloria" and "Tap to continue". It stays locked through its opening and the
// length of customAnim ("PopupCouple_IN", played once the opening ends); after that any
// "close" (its button, the back key, a backdrop tap) closes it, marks the stars tutorial
// as shown and runs onClose.
//   PopupCouple::Show("marivane_1", "leo", "player", [done] { done(); });
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Ref.h"
#include "game/core/ui/Popup.h"

namespace engine::ui {
class Image;
class Label;
}  // namespace engine::ui

class PopupCouple : public Popup {
public:
    static constexpr std::string_view InClip = "PopupCouple_IN";

    // Template fields.
    engine::Ref<engine::GameObject> panel;  // shown once the opening has ended
    engine::Ref<engine::GameObject> touchToContinue;
    engine::Ref<engine::GameObject> photoRoot;
    std::shared_ptr<engine::AnimationClip> customAnim;  // its length is the lock
    engine::Ref<engine::ui::Image> avatar1;
    engine::Ref<engine::ui::Image> avatar2;
    engine::Ref<engine::ui::Image> avatar3;  // the one portrait of a couple with the player
    engine::Ref<engine::ui::Label> labelCouple;

    std::function<void()> onClose;
    bool locked = true;  // buttons are ignored

    // None when it cannot be created (no popup layer yet).
    static PopupCouple* Show(const std::string& bookKey, const std::string& a, const std::string& b,
                             std::function<void()> onClose);
    // The member's portrait into avatar1 (place 0), avatar2 (1) or avatar3 (2); the
    // template's picture stays when there is none.
    void LoadCabanerPhoto(const std::string& bookKey, int place, const std::string& member);

    void ShowPopup() override;
    void OnPopupPanelButtonClick(const std::string& tag, PopupButton* button) override;

    static void Describe(engine::ComponentType<PopupCouple>& type);
};
