/*
 * Builds a message box in one call. Show looks up title and body through App::T, ShowLiteral
 * passes them as they are, and both end in Open, which creates the popup, fills its labels, stores
 * onClose and only then hands it to PopupManager. Closing gives the stored onClose to Done, so the
 * manager runs it.
 */
#include "game/core/ui/PopupInfo.h"

#include "engine/templates/ComponentType.h"
#include "game/core/hub/App.h"
#include "game/core/ui/PopupManager.h"

static const engine::ComponentRegistration<PopupInfo> registration("PopupInfo");

namespace {

// The body as a format with one argument: every "{0}" becomes the argument.
std::string WithArgument(std::string text, const std::string& argument) {
    // With no argument the text stays as it is, "{0}" included.
    if (argument.empty()) return text;
    constexpr std::string_view placeholder = "{0}";
    for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at)) {
        text.replace(at, placeholder.size(), argument);
        // The search resumes behind the inserted text, since an argument that itself holds "{0}"
        // would otherwise be replaced without end. In "{0} of {0}" with "7" the next match is at
        // 5, giving "7 of 7".
        at += argument.size();
    }
    return text;
}

}  // namespace

void PopupInfo::Describe(engine::ComponentType<PopupInfo>& type) {
    type.Inherit<Popup>()
        .Field("title", &PopupInfo::title)
        .Field("body", &PopupInfo::body)
        .Field("ok", &PopupInfo::ok);
}

PopupInfo* PopupInfo::Show(const std::string& title, const std::string& body, std::function<void()> onClose,
                           const std::string& paramBody, const std::string& ok) {
    return Open(App::T(title), App::T(body), std::move(onClose), paramBody, ok);
}

PopupInfo* PopupInfo::ShowLiteral(const std::string& title, const std::string& body,
                                  std::function<void()> onClose, const std::string& paramBody,
                                  const std::string& ok) {
    return Open(title, body, std::move(onClose), paramBody, ok);
}

PopupInfo* PopupInfo::Open(const std::string& title, const std::string& body, std::function<void()> onClose,
                           const std::string& paramBody, const std::string& ok) {
    auto* popup = PopupManager::Create<PopupInfo>("PopupInfo");
    if (!popup) return nullptr;
    SetText(popup->title, title);
    // The body has already been looked up here, so the "{0}" is filled in the displayed text, not
    // in its key.
    SetText(popup->body, WithArgument(body, paramBody));
    SetText(popup->ok, App::T(ok.empty() ? "ok" : ok));
    popup->onClose = std::move(onClose);
    PopupManager::Instance()->Show(popup);
    return popup;
}

void PopupInfo::OnPopupPanelButtonClick(const std::string& tag, PopupButton*) {
    const std::string t = Tag(tag);
    if (t == "ok" || t == "close") PopupManager::Instance()->Done(this, onClose);
}
