#pragma once
// PopupSpecialOffer: the selected special offer's popup: its pack, price, saving and the
// time left. "buy" grants it through the store (ShopConfig::GrantPack); once credited the
// offer is recorded as bought and the popup closes without onHide. Any other tag closes it
// and runs onHide. An offer that is no longer valid is neither shown nor sold. When the
// countdown has run out the popup closes itself a second later, without onHide.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "game/core/ui/Popup.h"
#include "game/core/widgets/StoreIcon.h"
#include "game/rewards/store/ShopConfig.h"

class PopupSpecialOffer : public Popup {
public:
    // Template fields.
    engine::Ref<engine::ui::Label> m_price;
    engine::Ref<engine::ui::Label> m_discount;  // optional
    engine::Ref<engine::ui::Label> m_timer;
    engine::Ref<engine::ui::Label> m_gemsQuantity;
    engine::Ref<engine::GameObject> m_itemTemplate;
    engine::Ref<engine::GameObject> m_itemRoot;
    engine::Ref<engine::GameObject> timer;
    std::vector<StoreIcon> icons;

    ShopConfig::ItemRef data;
    std::function<void()> onHide;

    // The popup of the selected offer; none when no valid offer is selected.
    static PopupSpecialOffer* Show(std::function<void()> onHide);

    void Initialize();
    void OnShowed() override;
    void OnPopupPanelButtonClick(const std::string& tag, PopupButton* button) override;
    std::shared_ptr<engine::ui::Picture> getSprite(GameItemType type) const;

    static void Describe(engine::ComponentType<PopupSpecialOffer>& type);

protected:
    void OnDestroy() override;

private:
    engine::Routine CountDown();
    void Buy();
    void Unsubscribe();

    std::map<GameItemType, std::shared_ptr<engine::ui::Picture>> iconMap;
    engine::SubscriptionToken grantedSubscription = 0;
};
