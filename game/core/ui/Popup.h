#pragma once
// Popup: the base of every dialog window. A popup is a template whose root carries a
// component derived from Popup; PopupManager creates it, stacks it and closes it
// (PopupManager.h). The popup itself only opens and closes:
//   Hidden -> ShowPopup -> AnimatingIn -> (opening clip stopped) Idle -> Hide ->
//   AnimatingOut -> (closing clip stopped) Hidden, then destroyed (after Done) or
//   switched off (while covered). ShowPopup from AnimatingOut plays the opening again.
// The opening plays the clip "Show" forwards: the template's showAnimation, else
// "Popups/PopupIn". The closing plays "Hide" (the template's hideAnimation) once the
// opening is complete, else "Show" backwards from where it is. Starting either stops the
// popup's other routines.
// Buttons (PopupButton) send their tag; the back key and a tap on the backdrop send
// "close". Concrete popups override OnPopupPanelButtonClick, compare Popup::Tag(tag)
// (trimmed, lower case), ignore tags they do not know, and close with PopupManager::Done.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/templates/Describe.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"

class PopupButton;

class Popup : public engine::Component {
public:
    enum class State {
        Hidden = 0,
        AnimatingIn = 1,
        Idle = 2,
        AnimatingOut = 3,
    };

    static constexpr std::string_view DefaultShowClip = "Popups/PopupIn";

    engine::Event<Popup*> OnAnimateIn;   // the opening animation starts
    engine::Event<Popup*> OnAnimateOut;  // the closing animation starts
    State state = State::Hidden;
    bool destroyAfterAnim = false;  // set by PopupManager::Done: destroyed, not switched off, once closed

    // Template fields.
    bool closeOnBackgroundClicked = true;  // the back key and a backdrop tap may close it
    bool showOverPrevious = false;         // the popup below it stays visible
    bool enqueue = false;                  // stacked at the bottom: shown once every popup above is done
    std::shared_ptr<engine::AnimationClip> showAnimation;
    std::shared_ptr<engine::AnimationClip> hideAnimation;
    int frameCompleted = -1;  // frame of "Show" from which the opening counts as complete; -1: its end

    engine::Ref<engine::Animation> animation;  // found or added on the first opening

    // The reaction to a button's tag; none for the back key and the backdrop. Base: nothing.
    virtual void OnPopupPanelButtonClick(const std::string& tag, PopupButton* button);
    virtual void ShowPopup();  // only from Hidden or AnimatingOut
    virtual void OnShowed();   // the opening animation has stopped: Idle
    virtual void AnimateIn(std::function<void()> onShowed);
    virtual void AnimateOut(std::function<void()> onHide);

    // Closes the popup, then destroys or switches off its object and calls onHide. From
    // Hidden it finishes at once.
    void Hide(std::function<void()> onHide);

    // The opening has played far enough to count as done (see frameCompleted).
    bool OpeningComplete() const;
    // How long the closing that would start now takes.
    float ExitTime() const;

    // A button's click waits for the button's release tween; the popup takes no other
    // release meanwhile, so one release is one click.
    bool ClickPending() const { return pendingClick.IsActive(); }
    void SetPendingClick(engine::tween::Tween releaseTween) { pendingClick = std::move(releaseTween); }

    // A button tag as popups compare it: white space trimmed, lower case.
    static std::string Tag(std::string_view tag);

    static void Describe(engine::ComponentType<Popup>& type);

protected:
    // Fills one of the popup's labels; a label the template lacks is passed over.
    static void SetText(const engine::Ref<engine::ui::Label>& label, const std::string& text) {
        if (label) label->SetText(text);
    }

private:
    engine::tween::Tween pendingClick;
};
