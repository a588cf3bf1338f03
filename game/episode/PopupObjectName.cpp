/*
 * Asks the player for a name and hands it on only after a local and a remote check. ButtonClick
 * turns away bad input at once and otherwise starts CheckProfanity, which waits for the filter's
 * answer and either closes through ProcessInput or leaves the popup open for another try. Two
 * fields carry state between tries: checkingProfanity keeps a second check from starting while one
 * runs, and timeoutFactor lengthens each following wait.
 */
#include "game/episode/PopupObjectName.h"

#include "engine/templates/ComponentType.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "game/core/helpers/Util.h"
#include "game/core/hub/App.h"
#include "game/core/names/NameFilter.h"
#include "game/core/ui/PopupInfo.h"
#include "game/core/ui/PopupManager.h"

static const engine::ComponentRegistration<PopupObjectName> registration("PopupObjectName");

void PopupObjectName::Describe(engine::ComponentType<PopupObjectName>& type) {
    type.Inherit<Popup>()
        .Field("maxCharacters", &PopupObjectName::maxCharacters)
        .Field("nameNotValid", &PopupObjectName::nameNotValid)
        .Field("inputField", &PopupObjectName::inputField)
        .Field("doneButton", &PopupObjectName::doneButton);
}

PopupObjectName* PopupObjectName::Show(std::function<void(const std::string&, PopupObjectName*)> onAccept) {
    auto* popup = PopupManager::Create<PopupObjectName>("PopupObjectName");
    if (!popup) return nullptr;
    // The factor starts at 0 for each showing, so the first check gets the shortest wait.
    popup->timeoutFactor = 0;
    popup->onAccept = std::move(onAccept);
    PopupManager::Instance()->Show(popup);
    return popup;
}

void PopupObjectName::Start() {
    const int limit = inputField ? inputField->characterLimit : 0;
    std::string hint = App::T("max_characters");
    // The three characters of "{0}" give way to the limit: with a limit of 12, "Max {0}" becomes
    // "Max 12". A text without the placeholder is shown as it is.
    if (const auto at = hint.find("{0}"); at != std::string::npos) hint.replace(at, 3, std::to_string(limit));
    SetText(maxCharacters, hint);
    if (nameNotValid) {
        // Only the alpha changes, so the label keeps the template's colour and NameNotValid can
        // bring it back by setting alpha to 1.
        engine::Color hidden = nameNotValid->color;
        hidden.a = 0;
        NameNotValiddColor(hidden);
    }
    if (inputField) {
        inputField->SetText("");
        inputField->ActivateInputField();
    }
    if (doneButton)
        doneButton->onClick.Subscribe([self = engine::Ref<PopupObjectName>(this)] {
            if (self) self->ButtonClick();
        });
}

void PopupObjectName::NameNotValiddColor(const engine::Color& color) {
    nameNotValidColor = color;
    if (nameNotValid) nameNotValid->color = color;
}

void PopupObjectName::ButtonClick() {
    // A click during a running check is dropped; CheckProfanity clears the flag once it has read
    // the answer.
    if (checkingProfanity || !inputField) return;
    if (!App::hasInternet()) {
        PopupInfo::Show("networkError", "unableToConnect");
        return;
    }
    const std::string candidate(Core::Util::Trim(inputField->Text()));
    // Tested after trimming, so a name made only of spaces counts as empty. A refusal here costs
    // no request and leaves timeoutFactor as it was.
    if (candidate.empty() || !NameFilter::IsAlphaNumeric(candidate)) return NameNotValid();
    checkingProfanity = true;
    StopAllRoutines();
    StartRoutine(CheckProfanity(candidate));
}

void PopupObjectName::NameNotValid() {
    if (!nameNotValid) return;
    // An earlier fade would go on lowering the alpha of the message just made visible, so it is
    // ended first.
    engine::tween::Kill(NotValidTween);
    engine::Color shown = nameNotValidColor;
    shown.a = 1;
    NameNotValiddColor(shown);
    engine::tween::Fade(*nameNotValid, 0, 2).SetEase(engine::tween::Ease::InBack).SetId(NotValidTween);
}

// The candidate is taken by value because the routine outlives ButtonClick, whose local string a
// reference would point to.
engine::Routine PopupObjectName::CheckProfanity(std::string candidate) {
    App::ShowLoading(true);
    const auto request = NameFilter::Check(candidate, NameFilter::Timeout(timeoutFactor));
    ++timeoutFactor;
    // A plain pointer in the condition: g++ 12 destroys a temporary's captures inside
    // co_await twice, which would drop a captured shared_ptr once too often.
    const engine::web::Request* pending = request.get();
    // The raw pointer stays valid through the wait because request, a local of this routine, keeps
    // the object alive.
    co_await engine::WaitUntil([pending] { return pending->IsDone(); });

    const NameFilter::Answer answer =
        NameFilter::Read(request->Result(), inputField ? inputField->characterLimit : 0);
    // Cleared before the verdict is handled, so after a censored or failed answer the player can
    // confirm again.
    checkingProfanity = false;
    switch (answer.verdict) {
        case NameFilter::Verdict::Accepted:
            App::ShowLoading(false);
            ProcessInput(answer.text);
            break;
        case NameFilter::Verdict::Censored:
            if (inputField) inputField->SetText(answer.text);
            NameNotValid();
            App::ShowLoading(false);
            break;
        case NameFilter::Verdict::Failed:
            if (inputField) inputField->SetText(candidate);
            App::ShowLoading(false);
            PopupInfo::Show("networkError", "process_error");
            break;
    }
}

void PopupObjectName::ProcessInput(const std::string& name) {
    // The name is copied into the callback, since the reference may not last until the popup has
    // closed.
    PopupManager::Instance()->Done(this, [self = engine::Ref<PopupObjectName>(this), name] {
        if (self && self->onAccept) self->onAccept(name, self.Get());
    });
}
