#pragma once
// PopupInfo: the message box, a title, a body and one button. Show takes text keys;
// ShowLiteral shows title and body as given. Either way the button label is the text of
// `ok` (of "ok" when empty), and a non-empty paramBody replaces every "{0}" of the body
// (no other brace pattern is touched). The button, the back key and the backdrop close it;
// onClose runs when the closing starts.
//   PopupInfo::Show("error", "process_error", [] { Retry(); });
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "game/core/ui/Popup.h"

class PopupInfo : public Popup {
public:
    // Template fields.
    engine::Ref<engine::ui::Label> title;
    engine::Ref<engine::ui::Label> body;
    engine::Ref<engine::ui::Label> ok;

    std::function<void()> onClose;

    // The popup shown, or none when it cannot be created (no popup layer yet).
    static PopupInfo* Show(const std::string& title, const std::string& body,
                           std::function<void()> onClose = {}, const std::string& paramBody = {},
                           const std::string& ok = {});
    static PopupInfo* ShowLiteral(const std::string& title, const std::string& body,
                                  std::function<void()> onClose = {}, const std::string& paramBody = {},
                                  const std::string& ok = {});

    void OnPopupPanelButtonClick(const std::string& tag, PopupButton* button) override;

    static void Describe(engine::ComponentType<PopupInfo>& type);

private:
    static PopupInfo* Open(const std::string& title, const std::string& body, std::function<void()> onClose,
                           const std::string& paramBody, const std::string& ok);
};
