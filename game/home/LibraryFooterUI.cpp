/*
 * Wires the tab bar's taps, slides the highlight and recolours the tabs. A tap passes
 * ButtonSectionSelected, which may refuse it, then DoTransition, which saves on leaving the closet
 * and turns the page, then AnimateSelection, which starts the tweens and tells the runner.
 * SelectAfterTransition reaches AnimateSelection directly, so it neither saves nor turns the page.
 * Transitioning is the gate they share: set until the first frame ends and again during a slide.
 */
#include "game/home/LibraryFooterUI.h"

#include "engine/core/GameObject.h"
#include "engine/templates/ComponentType.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "game/core/audio/AudioManager.h"
#include "game/core/helpers/TextCase.h"
#include "game/core/hub/App.h"
#include "game/core/launch/Runner.h"
#include "game/core/save/Game.h"
#include "game/home/BookPreviewCanvasUI.h"
#include "game/home/LibraryFooterItem.h"
#include "game/rewards/badgeManager.h"

static const engine::ComponentRegistration<LibraryFooterUI> registration("LibraryFooterUI");

namespace {
constexpr engine::Color kChosen{1, 1, 1, 1};
}

void LibraryFooterUI::Describe(engine::ComponentType<LibraryFooterUI>& type) {
    type.Field("bookPreviewCanvasUI", &LibraryFooterUI::bookPreviewCanvasUI)
        .Field("items", &LibraryFooterUI::items)
        .Field("categoryBadgeList", &LibraryFooterUI::categoryBadgeList)
        .Field("selection", &LibraryFooterUI::selection)
        .Field("contrast", &LibraryFooterUI::contrast)
        .Field("currentSelected", &LibraryFooterUI::currentSelected)
        .Field("currentBook", &LibraryFooterUI::currentBook);
}

void LibraryFooterUI::Start() {
    Initialize("");
}

void LibraryFooterUI::Initialize(const std::string& bookKey) {
    currentBook = bookKey;
    for (size_t i = 0; i < items.size(); ++i) {
        LibraryFooterItem* tab = items[i].Get();
        if (!tab) continue;
        tab->id = static_cast<int>(i);
        tab->SetColorFX(contrast);
        if (tab->button) {
            // The handler holds a checked reference to the footer and its own copy of the key, so
            // a tap arriving after the footer is gone does nothing.
            tab->button->onClick.Subscribe([self = engine::Ref(this), key = tab->key] {
                if (self) self->ButtonSectionSelected(key);
            });
        }
    }
    currentSelected = "home";
    if (LibraryFooterItem* home = GetFooterItem("home")) home->SetColorFX(kChosen);
    StartRoutine(PlaceHomeAtEndOfFrame());
}

engine::Routine LibraryFooterUI::PlaceHomeAtEndOfFrame() {
    co_await engine::EndOfFrame();
    if (const LibraryFooterItem* home = GetFooterItem("home")) PlaceSelection(*home);
    // Cleared even when there is no home tab to place, because otherwise the bar would go on
    // refusing taps.
    Transitioning = false;
}

void LibraryFooterUI::PlaceSelection(const LibraryFooterItem& tab) {
    if (!selection || !tab.rcButton) return;
    const engine::RectTransform& place = tab.rcButton->Rect();
    // The jump copies both coordinates and the width; the highlight keeps its own height.
    selection->Rect().anchoredPosition = place.anchoredPosition;
    selection->Rect().sizeDelta.x = place.sizeDelta.x;
}

void LibraryFooterUI::ButtonSectionSelected(const std::string& key) {
    // This refusal comes before the sound, so the tap is silent. A tap during a slide still
    // clicks, but its choice is dropped below.
    if (bookPreviewCanvasUI && (bookPreviewCanvasUI->Opening || bookPreviewCanvasUI->Closing)) return;
    AudioManager::Play("Ui_Tap_Basic");
    LibraryFooterItem* tab = GetFooterItem(key);
    if (tab && !Transitioning) DoTransition(tab->key);
}

void LibraryFooterUI::DoTransition(const std::string& key) {
    if (key == currentSelected) return;
    LibraryFooterItem* tab = GetFooterItem(key);
    if (!tab) return;
    Transitioning = true;
    // currentSelected still names the tab being left here; AnimateSelection overwrites it, so this
    // test has to come first.
    if (currentSelected == "closet") {
        if (::Game* game = App::Game()) game->Save(false, true);
    }
    AnimateSelection(*tab);
    // By now currentSelected is the new tab's key, so the preview is given the tab being entered.
    // Home turns no page.
    if (key != "home" && bookPreviewCanvasUI) bookPreviewCanvasUI->AnimateRoot(currentSelected);
}

void LibraryFooterUI::SelectAfterTransition(const std::string& key) {
    StartRoutine(SelectWhenIdle(key));
}

engine::Routine LibraryFooterUI::SelectWhenIdle(std::string key) {
    // The wait comes before the test, so even an idle bar changes at the end of a frame and not
    // inside the caller's call. The key is taken by value because the routine outlives that call.
    do {
        co_await engine::EndOfFrame();
    } while (Transitioning || (bookPreviewCanvasUI && bookPreviewCanvasUI->Opening));
    if (LibraryFooterItem* tab = GetFooterItem(key)) AnimateSelection(*tab);
}

void LibraryFooterUI::AnimateSelection(LibraryFooterItem& tab) {
    if (LibraryFooterItem* left = GetFooterItem(currentSelected)) left->SetColorFX(contrast);
    // Set here as well as in DoTransition, since SelectWhenIdle comes straight to this method.
    Transitioning = true;
    if (selection && tab.rcButton) {
        engine::tween::MoveAnchoredX(*selection, tab.rcButton->Rect().anchoredPosition.x, kTransitionTime)
            .SetEase(engine::tween::Ease::OutQuint);
    }
    const engine::Ref<LibraryFooterItem> chosen(&tab);
    // With 0.2 s in all, the tab turns white after 0.06 s and the gate opens 0.14 s later, as the
    // slide ends. Both callbacks check their reference, as the tab or footer may be gone by then.
    engine::tween::MakeSequence(*this)
        .AppendInterval(kTransitionTime * 0.3f)
        .AppendCallback([chosen] {
            if (chosen) chosen->SetColorFX(kChosen);
        })
        .AppendInterval(kTransitionTime * 0.7f)
        .AppendCallback([self = engine::Ref(this)] {
            if (self) self->Transitioning = false;
        });
    currentSelected = tab.key;
    if (Runner* runner = App::GetRunner()) runner->OnClick(CoreEvent("clickFooter", tab.key, nullptr));
}

LibraryFooterItem* LibraryFooterUI::GetFooterItem(const std::string& key) const {
    if (key.empty()) return nullptr;
    for (const engine::Ref<LibraryFooterItem>& tab : items) {
        // The first match wins, so of two keys differing only in case the later tab is not found.
        if (tab && textcase::EqualIgnoringCase(tab->key, key)) return tab.Get();
    }
    return nullptr;
}

void LibraryFooterUI::RefreshBadges(bool animate) {
    for (const engine::Ref<badgeManager>& badge : categoryBadgeList) {
        if (badge) badge->Refresh(animate);
    }
    for (const engine::Ref<LibraryFooterItem>& tab : items) {
        if (tab && tab->badge) tab->badge->Refresh(animate);
    }
}
