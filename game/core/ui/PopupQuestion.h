#pragma once
// PopupQuestion: a yes/no question that must be answered with one of its buttons (the back
// key and the backdrop are ignored). Title and body are text keys unless
// translateTitleBody is false; the labels are the texts of `yes` and `no` ("yes" and "no"
// when empty). With a gem cost the yes button shows the gem icon and the price, and yes
// pays through Game::TryConsumeGems first: onYes runs only once paid, and a failed
// payment leaves the question open. onYes and onNo run when the closing starts.
// ShowPositive is the same question with yes styled as the main answer.
//   PopupQuestion::Show("restart", "restartBody", [] { Restart(); }, {}, {}, {}, 10, "RESTART");
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "game/core/ui/Popup.h"

class PopupQuestion : public Popup {
public:
    // Template fields.
    engine::Ref<engine::ui::Label> title;
    engine::Ref<engine::ui::Label> body;
    engine::Ref<engine::ui::Label> yes;
    engine::Ref<engine::ui::Label> no;
    engine::Ref<engine::GameObject> bgYes;    // the yes button's frame
    engine::Ref<engine::GameObject> gemIcon;  // shown on the yes button for a priced answer

    std::function<void()> onYes;
    std::function<void()> onNo;
    int cost = 0;  // gems to pay for yes; 0: free
    std::string analyticsTag;

    // The popup shown, or none when it cannot be created (no popup layer yet).
    static PopupQuestion* Show(const std::string& title, const std::string& body,
                               std::function<void()> onYes = {}, std::function<void()> onNo = {},
                               const std::string& yes = {}, const std::string& no = {}, int gemCost = 0,
                               const std::string& analyticsTag = {}, bool translateTitleBody = true);
    static PopupQuestion* ShowPositive(const std::string& title, const std::string& body,
                                       std::function<void()> onYes = {}, std::function<void()> onNo = {},
                                       const std::string& yes = {}, const std::string& no = {},
                                       int gemCost = 0, const std::string& analyticsTag = {},
                                       bool translateTitleBody = true);

    void OnPopupPanelButtonClick(const std::string& tag, PopupButton* button) override;

    static void Describe(engine::ComponentType<PopupQuestion>& type);

private:
    static PopupQuestion* Open(std::string_view templateName, const std::string& title,
                               const std::string& body, std::function<void()> onYes,
                               std::function<void()> onNo, const std::string& yes, const std::string& no,
                               int gemCost, const std::string& analyticsTag, bool translateTitleBody);
    void Answer(const std::function<void()>& callback);
};
