#pragma once
// PopupSettings: the settings of a running episode, a small card over the story: the
// sound, music and haptics switches, a close that saves, and the exit to the home screen
// (saved, no advert, on the book's preview). The episode player opens it through its
// HomeScreen port: the back key with no popup showing, the home buttons.
//   PopupSettings::Show({});
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "game/core/ui/Popup.h"
#include "game/home/SettingsSwitches.h"

class PopupSettings : public Popup {
public:
    static constexpr std::string_view TemplatePath = "PopupSettings";  // under "Popups/"

    // Template fields.
    engine::Ref<engine::GameObject> m_crossFx, m_crossMusic, m_crossHaptic;
    engine::Ref<engine::GameObject> m_hapticButton;

    std::function<void()> onClose;
    SettingsSwitches::Shown shown;

    // The popup shown, or none when it cannot be created.
    static PopupSettings* Show(std::function<void()> onClose);

    void Initialize();
    void OnPopupPanelButtonClick(const std::string& tag, PopupButton* button) override;

    static void Describe(engine::ComponentType<PopupSettings>& type);

private:
    void RefreshCrosses();
    void Close();
};
