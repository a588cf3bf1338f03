/*
 * Drives the settings popup: it fills the lines and switches, then sends each tapped row's tag to
 * its action. Show fills the popup before displaying it, and the switch states live in shown, from
 * which RefreshCrosses draws the crosses. Start listens for a finished sign-in and OnDestroy stops
 * listening. The popup closes through CloseNow or through OnSocialConnect, which also reloads the
 * home scene; both give the popup manager a copy of onClose.
 */
#include "game/home/PopupHUB.h"

#include <cctype>
#include <memory>
#include <utility>
#include "engine/core/GameObject.h"

#include "engine/device/Clipboard.h"
#include "engine/device/Device.h"
#include "engine/device/WebAddress.h"
#include "engine/templates/ComponentType.h"
#include "engine/ui/Label.h"
#include "game/core/content/DownloadManager.h"
#include "game/core/curtain/ScreenLoader.h"
#include "game/core/helpers/ActionExtensions.h"
#include "game/core/helpers/Util.h"
#include "game/core/hub/App.h"
#include "game/core/launch/CoreNetwork.h"
#include "game/core/launch/Runner.h"
#include "game/core/ui/PopupManager.h"
#include "game/core/ui/PopupTC.h"
#include "game/online/FirebaseManager.h"
#include "game/online/PopupDeleteAccount.h"
#include "game/online/PopupSignin.h"
#include "game/online/support/HelpshiftManager.h"

static const engine::ComponentRegistration<PopupHUB> registration("PopupHUB");

namespace {

// The popup's opening and closing are reported to the active runner; with no runner the report is
// dropped.
void SendTip(const std::string& value) {
    if (Runner* runner = App::GetRunner()) runner->FTUE_SendEvent("HUB", value);
}

// The id line: every "{0}" of the text becomes the id (nothing while there is none),
// trailing white space dropped.
std::string IdLine(std::string text, const std::string& id) {
    constexpr std::string_view placeholder = "{0}";
    // The search goes on behind the inserted id, so an id that itself held "{0}" could not loop
    // for ever. With id "A1", "ID: {0} " ends as "ID: A1". The cast in the trimming loop is needed
    // because isspace is undefined for negative values, which bytes of non-English text can have.
    for (auto at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + id.size()))
        text.replace(at, placeholder.size(), id);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    return text;
}

}  // namespace

void PopupHUB::Describe(engine::ComponentType<PopupHUB>& type) {
    type.Inherit<Popup>()
        .Field("m_playerId", &PopupHUB::m_playerId)
        .Field("m_version", &PopupHUB::m_version)
        .Field("m_crossFx", &PopupHUB::m_crossFx)
        .Field("m_crossMusic", &PopupHUB::m_crossMusic)
        .Field("m_crossHaptic", &PopupHUB::m_crossHaptic)
        .Field("m_crossNotifications", &PopupHUB::m_crossNotifications)
        .Field("m_haptic", &PopupHUB::m_haptic)
        .Field("_deleteAccount", &PopupHUB::_deleteAccount)
        .Method("CloseNow", &PopupHUB::CloseNow)
        .Method("Help", &PopupHUB::Help)
        .Method("TandC", &PopupHUB::TandC)
        .Method("Feedback", &PopupHUB::Feedback);
}

PopupHUB* PopupHUB::Show(std::function<void()> onClose) {
    auto* popup = PopupManager::Create<PopupHUB>(TemplatePath);
    if (!popup) return nullptr;
    popup->onClose = std::move(onClose);
    popup->Initialize();
    PopupManager::Instance()->Show(popup);
    return popup;
}

void PopupHUB::Initialize() {
    UpdateSocialTexts();
    // Read once here; later taps pass this same copy to Toggle.
    shown = SettingsSwitches::Read();
    if (m_haptic) m_haptic->SetActive(App::HapticsSupported);
    RefreshCrosses();
    if (_deleteAccount) _deleteAccount->SetActive(true);
}

void PopupHUB::UpdateSocialTexts() {
    SetText(m_playerId, IdLine(App::T("your_id"), FirebaseManager::PlayerId()));
}

void PopupHUB::Start() {
    // The handler captures a plain this, so the subscription must end before the popup does. The
    // token is kept for that.
    socialConnect = CoreNetwork::OnSocialConnect.Subscribe([this] { OnSocialConnect(); });
    SendTip("open");
    const char* bundles = engine::device::IsDebugBuild() ? " Alpha_bundles " : " Store_bundles ";
    SetText(m_version, App::getVersionFullString(false) + bundles + DownloadManager::BundlesVersion());
}

void PopupHUB::OnDestroy() {
    CoreNetwork::OnSocialConnect.Unsubscribe(socialConnect);
    socialConnect = 0;
}

void PopupHUB::RefreshCrosses() {
    SettingsSwitches::ShowCross(m_crossFx, shown.fx);
    SettingsSwitches::ShowCross(m_crossMusic, shown.music);
    SettingsSwitches::ShowCross(m_crossHaptic, shown.haptic);
    SettingsSwitches::ShowCross(m_crossNotifications, shown.notifications);
}

void PopupHUB::OnPopupPanelButtonClick(const std::string& tag, PopupButton*) {
    const std::string t = Tag(tag);
    // The sign-in popup can finish after this one is gone; its callback checks this reference
    // before touching the texts.
    const engine::Ref<PopupHUB> self(this);
    if (t == "close") {
        CloseNow();
    } else if (SettingsSwitches::Toggle(t, shown, true)) {
        // Switch tags are tried before the tags below. When Toggle returns true the crosses are
        // redrawn and no other row is tested.
        RefreshCrosses();
    } else if (t == "signin") {
        PopupSignin::Show([self] {
            if (self) self->UpdateSocialTexts();
        });
    } else if (t == "delete_account") {
        PopupDeleteAccount::Show();
    } else if (t == "help") {
        Help();
    } else if (t == "feedback") {
        Feedback();
    } else if (t == "t&c") {
        TandC();
    } else if (t == "share") {
        App::ShareApp();
    } else if (t == "shareid") {
        ShareId();
    } else if (t == "shareversion") {
        // Copies the line as displayed, bundle version included, and leaves the clipboard alone
        // while the line is empty.
        if (m_version && !m_version->text.empty()) engine::device::SetClipboardText(m_version->text);
    }
}

void PopupHUB::CloseNow() {
    SendTip("close");
    // The callback is captured by copy and not through this, so it does not depend on the popup
    // still existing when it runs.
    if (PopupManager* popups = PopupManager::Instance())
        popups->Done(this, [onClose = onClose] { ActionExtensions::SafeInvoke(onClose); });
}

void PopupHUB::Help() {
    HelpshiftManager::ShowFAQs();
}

void PopupHUB::TandC() {
    // The terms popup gets the same callback, and nothing here closes the hub.
    PopupTC::Show(onClose);
}

void PopupHUB::Feedback() {
    HelpshiftManager::ShowConversation();
}

// First tap: the id to the clipboard; second: nothing; third: a mail with the id, and
// the count starts over.
void PopupHUB::ShareId() {
    const std::string id = FirebaseManager::PlayerId();
    if (id.empty()) return;
    // Only taps made with an id present are counted, so earlier ones do not use up the copying
    // step. Tap 4 copies again.
    ++emailIdTrigger;
    if (emailIdTrigger == 1) {
        engine::device::SetClipboardText(id);
    } else if (emailIdTrigger >= 3) {
        // Both parts are escaped, since a space or "&" in them would otherwise break up the mail
        // address's fields.
        engine::device::OpenWebAddress("mailto:?subject=" + Core::Util::MyEscapeURL("Player Id") +
                                       "&body=" + Core::Util::MyEscapeURL(id));
        emailIdTrigger = 0;
    }
}

void PopupHUB::OnSocialConnect() {
    // Unsubscribing first keeps a second connect event during the closing from starting all this
    // again.
    CoreNetwork::OnSocialConnect.Unsubscribe(socialConnect);
    socialConnect = 0;
    UpdateSocialTexts();
    App::ShowLoading(false);
    // The flag is shared with the handler because it must outlive this function. exchange returns
    // the old value: false the first time, so the scene opens, and true afterwards, so a repeated
    // event does nothing.
    auto reloaded = std::make_shared<bool>(false);
    // Subscribed before Done is called, so the closing that Done starts cannot be missed.
    OnAnimateOut.Subscribe([reloaded](Popup*) {
        if (std::exchange(*reloaded, true)) return;
        ScreenLoader::Open("2_MyLibrary", false);
    });
    if (PopupManager* popups = PopupManager::Instance())
        popups->Done(this, [onClose = onClose] { ActionExtensions::SafeInvoke(onClose); });
}
