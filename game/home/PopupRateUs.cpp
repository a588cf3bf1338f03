/*
 * Runs a two-panel rating prompt. Show creates the popup from its template, Initialize puts it on
 * the first panel, and button tags then drive it through OnPopupPanelButtonClick. A first "no"
 * swaps the panels and keeps the popup open; the other paths end in Close, which hands onHide to
 * the popup manager. The seen mark goes through Game, while the count of showings is kept in the
 * preferences.
 */
#include "game/home/PopupRateUs.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/Preferences.h"
#include "engine/templates/ComponentType.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/helpers/ActionExtensions.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"
#include "game/core/ui/PopupManager.h"
#include "game/online/support/HelpshiftManager.h"

static const engine::ComponentRegistration<PopupRateUs> registration("PopupRateUs");

void PopupRateUs::Describe(engine::ComponentType<PopupRateUs>& type) {
    type.Inherit<Popup>()
        .Field("subpanel1", &PopupRateUs::subpanel1)
        .Field("subpanel2", &PopupRateUs::subpanel2);
}

PopupRateUs* PopupRateUs::Show(std::function<void()> onHide) {
    auto* popup = PopupManager::Create<PopupRateUs>(TemplatePath);
    if (!popup) return nullptr;
    popup->onHide = std::move(onHide);
    popup->Initialize();
    PopupManager::Instance()->Show(popup);
    return popup;
}

void PopupRateUs::Initialize() {
    rating = false;
    firstNo = true;
    if (subpanel1) {
        subpanel1->Owner().SetActive(true);
        subpanel1->alpha = 1;
    }
    if (subpanel2) {
        subpanel2->Owner().SetActive(false);
        subpanel2->alpha = 0;
    }
}

void PopupRateUs::OnPopupPanelButtonClick(const std::string& tag, PopupButton*) {
    if (rating) return;
    const std::string t = Tag(tag);
    ::Game* game = App::Game();
    if (t == "yes") {
        // Set before closing, so a further tap on the closing popup stops at the check above.
        rating = true;
        if (game) game->SetRateUsPopupSeen(true);
        Close();
    } else if (t == "no") {
        if (firstNo) {
            firstNo = false;
            AskAgain();
            return;
        }
        if (game) game->SetRateUsPopupSeen(true);
        Close();
    } else if (t == "feedback") {
        if (game) game->SetRateUsPopupSeen(true);
        HelpshiftManager::ShowConversation();
        Close();
    } else {
        // The prompt is not marked as seen here; only the count grows, from a missing value (0) to
        // 1 the first time.
        auto& prefs = engine::prefs::Shared();
        prefs.SetInt("TAVO2_Rate_us_Times_Shown", prefs.GetInt("TAVO2_Rate_us_Times_Shown", 0) + 1);
        Close();
    }
}

// The first panel fades out, then the second in.
void PopupRateUs::AskAgain() {
    // With a panel missing nothing moves, but firstNo is already false, so the next "no" still
    // closes the popup.
    if (!subpanel1 || !subpanel2) return;
    const engine::Ref<PopupRateUs> self(this);
    engine::tween::Fade(*subpanel1, 0, 0.3f).OnComplete([self] {
        if (!self || !self->subpanel1 || !self->subpanel2) return;
        self->subpanel1->Owner().SetActive(false);
        self->subpanel2->Owner().SetActive(true);
        engine::tween::Fade(*self->subpanel2, 1, 0.3f);
    });
}

void PopupRateUs::Close() {
    // The callback takes its own copy of onHide, so it needs nothing from the popup when it runs.
    if (PopupManager* popups = PopupManager::Instance())
        popups->Done(this, [onHide = onHide] { ActionExtensions::SafeInvoke(onHide); });
}
