/*
 * Presents the selected special offer and sells it through the store. Show keeps the offer in
 * data, has Initialize fill the labels and item lines, and then hands the popup to the
 * PopupManager; OnShowed starts the countdown and records the offer as seen. Buying takes two
 * steps: Buy subscribes to the granted event and asks for the pack, and the event's handler
 * records the purchase and closes the popup.
 */
#include "game/rewards/store/PopupSpecialOffer.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/Preferences.h"
#include "engine/templates/ComponentType.h"
#include "game/core/helpers/ActionExtensions.h"
#include "game/core/helpers/Util.h"
#include "game/core/hub/App.h"
#include "game/core/time/NetworkTime.h"
#include "game/core/ui/PopupManager.h"
#include "game/rewards/store/ShopItemUI_PackItem.h"
#include "game/rewards/store/SpecialOffer.h"

static const engine::ComponentRegistration<PopupSpecialOffer> registration("PopupSpecialOffer");

void PopupSpecialOffer::Describe(engine::ComponentType<PopupSpecialOffer>& type) {
    type.Inherit<Popup>()
        .Field("m_price", &PopupSpecialOffer::m_price)
        .Field("m_discount", &PopupSpecialOffer::m_discount)
        .Field("m_timer", &PopupSpecialOffer::m_timer)
        .Field("m_gemsQuantity", &PopupSpecialOffer::m_gemsQuantity)
        .Field("m_itemTemplate", &PopupSpecialOffer::m_itemTemplate)
        .Field("m_itemRoot", &PopupSpecialOffer::m_itemRoot)
        .Field("timer", &PopupSpecialOffer::timer)
        .Field("icons", &PopupSpecialOffer::icons);
}

PopupSpecialOffer* PopupSpecialOffer::Show(std::function<void()> onHide) {
    // A bought or ended offer is never offered again, whoever asks.
    if (!SpecialOffer::IsValid(SpecialOffer::selected)) return nullptr;
    auto* popup = PopupManager::Create<PopupSpecialOffer>("PopupSpecialOffer");
    if (!popup) return nullptr;
    // Must come before Initialize, which stops early without data. The popup works on this
    // reference from here on, so a later change of the selection does not reach it.
    popup->data = SpecialOffer::selected;
    popup->onHide = std::move(onHide);
    popup->Initialize();
    PopupManager::Instance()->Show(popup);
    return popup;
}

void PopupSpecialOffer::Initialize() {
    iconMap.clear();
    // Filled before the item lines are made, because each line's Setup is given this popup, whose
    // getSprite reads the map. Of two icons with the same type the later one wins.
    for (const StoreIcon& entry : icons) iconMap[entry.type] = entry.sprite;
    if (!data) return;
    const ShopConfig* shop = App::ShopConfig();
    SetText(m_price, shop ? shop->PriceText(data->uid) : "");
    SetText(m_discount, data->discount + "\nOFF!");
    if (const auto gems = data->FindItem(GameItemType::gems))
        SetText(m_gemsQuantity, Core::Util::NumberToString(gems->quantity, false));
    if (m_itemTemplate) {
        m_itemTemplate->SetActive(false);
        for (const GameItem& item : data->content) {
            // Gems have their own label above, so a pack of gems and two boosters makes two lines.
            if (!item.IsValid() || item.type() == GameItemType::gems || !m_itemRoot) continue;
            engine::GameObject* line = engine::Instantiate(*m_itemTemplate, m_itemRoot.Get());
            if (auto* pack = line ? line->GetComponent<ShopItemUI_PackItem>() : nullptr)
                pack->Setup(item, this);
        }
    }
    if (timer) timer->SetActive(SpecialOffer::HasCountdown(*data));
}

void PopupSpecialOffer::OnShowed() {
    Popup::OnShowed();
    if (!data) return;
    if (SpecialOffer::HasCountdown(*data)) StartRoutine(CountDown());
    engine::prefs::Shared().SetString(SpecialOffer::POPUP_SEEN_KEY, data->name);
}

engine::Routine PopupSpecialOffer::CountDown() {
    const std::int64_t end = SpecialOffer::EndTime(*data);
    while (true) {
        std::string text;
        // The label is written only while time is left: with 2 seconds to go it shows two texts,
        // then the loop ends and the last text stays for the closing second.
        if (NetworkTime::SecondsTo(end, &text, true, true, false) <= 0) break;
        SetText(m_timer, text);
        co_await engine::WaitForSeconds(1);
    }
    co_await engine::WaitForSeconds(1);
    if (PopupManager* popups = PopupManager::Instance()) popups->Done(this, {});
}

void PopupSpecialOffer::OnPopupPanelButtonClick(const std::string& tag, PopupButton*) {
    if (Tag(tag) == "buy") return Buy();
    if (PopupManager* popups = PopupManager::Instance()) popups->Done(this, onHide);
}

void PopupSpecialOffer::Buy() {
    ShopConfig* shop = App::ShopConfig();
    // Checked again here because the offer may have ended while the popup was open.
    if (!shop || !SpecialOffer::IsValid(data)) return;
    // Drops the subscription of an earlier tap, so that one grant is not handled twice.
    Unsubscribe();
    grantedSubscription = ShopConfig::OnPackGranted.Subscribe([self = engine::Ref<PopupSpecialOffer>(this)] {
        if (!self) return;
        self->Unsubscribe();
        SpecialOffer::AppendName(SpecialOffer::PURCHASED_KEY, self->data->name);
        if (PopupManager* popups = PopupManager::Instance()) popups->Done(self.Get(), {});
    });
    // Asked for only after subscribing, so a grant raised during this very call is still caught.
    shop->GrantPack(data, data->uid);
}

std::shared_ptr<engine::ui::Picture> PopupSpecialOffer::getSprite(GameItemType type) const {
    const auto it = iconMap.find(type);
    return it == iconMap.end() ? nullptr : it->second;
}

void PopupSpecialOffer::Unsubscribe() {
    // Token 0 means not subscribed, which makes repeated calls harmless.
    if (grantedSubscription) ShopConfig::OnPackGranted.Unsubscribe(grantedSubscription);
    grantedSubscription = 0;
}

void PopupSpecialOffer::OnDestroy() {
    // The event is static and outlives the popup, so the handler is taken off here.
    Unsubscribe();
}
