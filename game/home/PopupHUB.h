#pragma once
// PopupHUB: the home screen's settings hub: the sound, music, haptics and notification
// switches, the player id and version lines (tap to copy), and the rows to sign-in,
// account deletion, the support desk's FAQ and conversation, the terms and sharing.
//   id line  taps on it copy the id, then nothing, then open a mail with it, and again
//   sign-in  a sign-in finished elsewhere while it is open (CoreNetwork::OnSocialConnect)
//            closes it and reloads the home scene behind the curtain
// The account-deletion row shows on every platform: every player must be able to delete
// the account.
//   PopupHUB::Show({});
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "game/core/ui/Popup.h"
#include "game/home/SettingsSwitches.h"

namespace engine::ui {
class Label;
}

class PopupHUB : public Popup {
public:
    static constexpr std::string_view TemplatePath = "PopupHUB";  // under "Popups/"

    // Template fields.
    engine::Ref<engine::ui::Label> m_playerId, m_version;
    engine::Ref<engine::GameObject> m_crossFx, m_crossMusic, m_crossHaptic, m_crossNotifications;
    engine::Ref<engine::GameObject> m_haptic;  // the haptics row
    engine::Ref<engine::GameObject> _deleteAccount;

    std::function<void()> onClose;  // also the terms popup's
    SettingsSwitches::Shown shown;
    int emailIdTrigger = 0;  // taps on the id since the last mail

    // The popup shown, or none when it cannot be created.
    static PopupHUB* Show(std::function<void()> onClose);

    void Initialize();
    void UpdateSocialTexts();
    void OnPopupPanelButtonClick(const std::string& tag, PopupButton* button) override;
    void CloseNow();
    void Help();
    void TandC();
    void Feedback();

    static void Describe(engine::ComponentType<PopupHUB>& type);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void RefreshCrosses();
    void ShareId();
    void OnSocialConnect();

    engine::SubscriptionToken socialConnect = 0;
};
