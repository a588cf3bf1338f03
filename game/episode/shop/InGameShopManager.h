#pragma once
// InGameShopManager: the in-story shop popup (template "Popups/PopupInGameShop"). The
// player swipes through a few items, each free ("Choose") or priced in gems ("Buy"), and
// picks one; onReturn then gets the shop's story variable, the chosen value, the popup
// and the action that hides its content. The popup must be answered: the back key and a
// backdrop tap do nothing. Once a payment or a choice has started, its buttons and cells
// take no taps.
//   InGameShopManager::Show("marivane_1", "gifts",
//       [](const std::string& variable, const std::string& value, InGameShopManager* shop,
//          std::function<void()> hide) { ... });
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/core/ui/Popup.h"
#include "game/episode/shop/InGameShopData.h"

namespace engine::ui {
class Button;
class HorizontalLayoutGroup;
class Label;
}  // namespace engine::ui
class InGameShop;
class SwipeItemShop;

class InGameShopManager : public Popup {
public:
    static constexpr const char* RESOURCES_ROOT_PATH_ITEMSHOP_DATA = "Books/BooksData/";
    using OnReturn = std::function<void(const std::string& variable, const std::string& value,
                                        InGameShopManager* shop, std::function<void()> hide)>;

    // Template fields.
    engine::Ref<engine::ui::Label> header;
    engine::Ref<engine::ui::Label> gemCost;
    engine::Ref<engine::ui::Button> returnButton;  // "Choose": free or owned items
    engine::Ref<engine::ui::Button> checkout;      // "Buy"
    engine::Ref<engine::ui::HorizontalLayoutGroup> horizontalLayoutGroup;
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::GameObject> itemTemplate;  // "template"
    engine::Ref<engine::GameObject> selectableParticles;
    engine::Ref<engine::GameObject> safeArea;
    engine::Ref<InGameShop> inGameShop;
    engine::Ref<SwipeItemShop> swiper;

    InGameShopData inGameShopData;
    std::string bookKey;
    int currentIndex = 0;
    engine::tween::Sequence buttonsSequence;
    OnReturn onReturn;

    // None when the shop cannot open: no name, a missing or unreadable file, no items.
    static InGameShopManager* Show(const std::string& bookKey, const std::string& name, OnReturn onReturn);
    // The shop file of the book: its items as cells, the title, the carousel started.
    engine::Result<bool> Initialize(const std::string& bookKey, const std::string& name);
    static engine::Result<InGameShopData> LoadData(const std::string& bookKey, const std::string& name);
    // The row's side padding for a screen: 170 up to aspect 0.48, 190 up to 0.5, else 230
    // (the aspect rounded to two decimals, halves to even).
    static int RowPadding(int width, int height);

    void SelectNewItem(int index);  // the carousel's selection: the buttons follow it
    void Checkout();                // "Buy": pays for the current item
    void CloseButton();             // "Choose": hands the current item's value back
    bool TakesTaps() const;         // no payment or choice under way
    const InGameItemShop* CurrentItem() const;

    static void Describe(engine::ComponentType<InGameShopManager>& type);

private:
    void AfterPurchase(int index);
    void SlideHeader(float from, float to);
    bool choosing = false;
};
