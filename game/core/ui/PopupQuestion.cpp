/*
 * Builds a yes/no question from one of two templates and turns the player's tap into onYes or
 * onNo. The two public entry points differ only in the template name and meet in Open, which fills
 * the labels, keeps the callbacks and the price, and stacks the popup. A tap then reaches Answer
 * directly, or by way of a gem payment when yes has a price.
 */
#include "game/core/ui/PopupQuestion.h"

#include "engine/templates/ComponentType.h"
#include "game/core/helpers/Util.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"
#include "game/core/ui/PopupManager.h"

static const engine::ComponentRegistration<PopupQuestion> registration("PopupQuestion");

void PopupQuestion::Describe(engine::ComponentType<PopupQuestion>& type) {
    type.Inherit<Popup>()
        .Field("title", &PopupQuestion::title)
        .Field("body", &PopupQuestion::body)
        .Field("yes", &PopupQuestion::yes)
        .Field("no", &PopupQuestion::no)
        .Field("bgYes", &PopupQuestion::bgYes)
        .Field("gemIcon", &PopupQuestion::gemIcon);
}

PopupQuestion* PopupQuestion::Show(const std::string& title, const std::string& body,
                                   std::function<void()> onYes, std::function<void()> onNo,
                                   const std::string& yes, const std::string& no, int gemCost,
                                   const std::string& analyticsTag, bool translateTitleBody) {
    return Open("PopupQuestion", title, body, std::move(onYes), std::move(onNo), yes, no, gemCost,
                analyticsTag, translateTitleBody);
}

PopupQuestion* PopupQuestion::ShowPositive(const std::string& title, const std::string& body,
                                           std::function<void()> onYes, std::function<void()> onNo,
                                           const std::string& yes, const std::string& no, int gemCost,
                                           const std::string& analyticsTag, bool translateTitleBody) {
    return Open("PopupQuestionYES", title, body, std::move(onYes), std::move(onNo), yes, no, gemCost,
                analyticsTag, translateTitleBody);
}

PopupQuestion* PopupQuestion::Open(std::string_view templateName, const std::string& title,
                                   const std::string& body, std::function<void()> onYes,
                                   std::function<void()> onNo, const std::string& yes, const std::string& no,
                                   int gemCost, const std::string& analyticsTag, bool translateTitleBody) {
    auto* popup = PopupManager::Create<PopupQuestion>(templateName);
    // Create also gives null when there is no manager, so past this check Instance() can be used
    // below without a test of its own.
    if (!popup) return nullptr;
    SetText(popup->title, translateTitleBody ? App::T(title) : title);
    SetText(popup->body, translateTitleBody ? App::T(body) : body);
    // With gemCost 10 the yes label is the number 10, the icon is on and the text in `yes` is
    // ignored. With 0 the label is the translated `yes`. translateTitleBody has no say over the
    // button labels.
    const bool priced = gemCost > 0;
    SetText(popup->yes,
            priced ? Core::Util::NumberToString(gemCost, false) : App::T(yes.empty() ? "yes" : yes));
    SetText(popup->no, App::T(no.empty() ? "no" : no));
    if (popup->gemIcon) popup->gemIcon->SetActive(priced);
    popup->onYes = std::move(onYes);
    popup->onNo = std::move(onNo);
    popup->cost = gemCost;
    popup->analyticsTag = analyticsTag;
    PopupManager::Instance()->Show(popup);
    return popup;
}

void PopupQuestion::OnPopupPanelButtonClick(const std::string& tag, PopupButton*) {
    const std::string t = Tag(tag);
    // Refusing costs nothing, so a priced question closes here without touching the wallet.
    if (t == "no") return Answer(onNo);
    if (t != "yes") return;  // "close" included: the question must be answered
    if (cost == 0) return Answer(onYes);
    ::Game* game = App::Game();
    if (!game) return;
    // The wallet opens the store when gems are short and answers once it closes.
    game->TryConsumeGems(cost, analyticsTag, [self = engine::Ref<PopupQuestion>(this)] {
        // The answer may arrive after a visit to the store, so the popup is held by a Ref and
        // looked at again: if it has been destroyed meanwhile, nothing runs.
        if (self) self->Answer(self->onYes);
    });
}

void PopupQuestion::Answer(const std::function<void()>& callback) {
    // Done takes the callback by value, so it works on a copy that does not depend on this popup's
    // member staying alive.
    PopupManager::Instance()->Done(this, callback);
}
