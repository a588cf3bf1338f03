#pragma once
// PopUpQuest: the toast of a global quest's progress. Quest::OnEventAdd queues one per step
// below a tier's target; toasts show one at a time, in arrival order, on the popup layer's
// overlay (outside the popup stack, letting taps through):
//   created and filled (Init) -> entry clip, whose event starts the bar (AnimateProgressBar)
//   -> the bar runs from the old value to the new -> tier reached: tick, completion colours
//   and shine, 1.5 s; else 1 s -> "PopUpQuestOut", whose last event ends it (QuestEnd) ->
//   the next toast.
// The entry on screen stays first in the queue until its toast ends; a toast that vanished
// without ending leaves its entry first, for the next Show to show again. Filling a toast
// whose step reaches the target reports the completion to analytics and attribution.
#include <memory>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/routines/Routine.h"
#include "engine/ui/GradientFill.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/core/ui/Popup.h"
#include "game/rewards/Quest.h"

class PopUpQuest : public Popup {
public:
    static constexpr std::string_view TemplateName = "PopupQuest";
    static constexpr std::string_view OutClip = "PopUpQuestOut";

    struct PopupData {
        Quest::QuestStatusInfo questStatus;  // the tier as it was before the progress
        int fromVal = 0;
        int toVal = 0;
    };
    using Entry = std::shared_ptr<PopupData>;

    static inline std::vector<Entry> questsLeft;  // the queue
    static inline Entry currentQuest;             // the entry being shown
    static inline engine::Ref<PopUpQuest> currentPopup;

    // Template fields.
    engine::Ref<engine::ui::Label> title;
    engine::Ref<engine::ui::Label> progressText;
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Slider> progressBar;
    float progressAnimDuration = 0.6f;
    std::vector<engine::Color> completedColors;  // the first two colour the reached bar
    engine::Ref<engine::ui::GradientFill> fillGradient;
    engine::Ref<engine::GameObject> oneStepRectText;  // the title's place without a bar
    engine::Ref<engine::GameObject> completedIcon;    // the tick
    engine::Ref<engine::Animation> anim;

    static void Show(int from, int to, const Quest::QuestStatusInfo& info);
    static void CheckNextQuest();  // shows the first entry when no toast is on screen

    void Init();                // fills the toast from currentQuest
    void AnimateProgressBar();  // the entry clip's event
    void QuestEnd();            // the last event of "PopUpQuestOut"

    static void Describe(engine::ComponentType<PopUpQuest>& type);

private:
    engine::Routine ProgressBar();

    PopupData data;
};
