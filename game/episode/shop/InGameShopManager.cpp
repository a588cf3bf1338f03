/*
 * Runs the in-story shop popup from loading the shop file to handing the chosen item back to the
 * story. Show creates the popup and Initialize fills it: title, row padding, cells, buttons and
 * swiper. Taps on cells go to the swiper, and SelectNewItem sets currentIndex and shows the choose
 * or the pay button. Checkout pays through InGameShop and comes back by AfterPurchase; free and
 * owned items go straight to CloseButton, which calls onReturn. The choosing flag and a running
 * payment block taps.
 */
#include "game/episode/shop/InGameShopManager.h"

#include <cfenv>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/templates/ComponentType.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "game/core/content/ResourcesEx.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"
#include "game/core/ui/PopupManager.h"
#include "game/episode/shop/InGameItemData.h"
#include "game/episode/shop/InGameShop.h"
#include "game/episode/shop/SwipeItemShop.h"

static const engine::ComponentRegistration<InGameShopManager> registration("InGameShopManager");

namespace {

constexpr float kHeaderAway = 700;
constexpr float kHeaderDelay = 0.2f, kHeaderSeconds = 0.25f;
constexpr float kButtonOut = 0.05f, kButtonIn = 0.25f;

std::string ShopFolder(const std::string& bookKey) {
    return std::string(InGameShopManager::RESOURCES_ROOT_PATH_ITEMSHOP_DATA) + bookKey + "/ItemShops/";
}

}  // namespace

void InGameShopManager::Describe(engine::ComponentType<InGameShopManager>& type) {
    type.Inherit<Popup>()
        .Field("header", &InGameShopManager::header)
        .Field("gemCost", &InGameShopManager::gemCost)
        .Field("returnButton", &InGameShopManager::returnButton)
        .Field("checkout", &InGameShopManager::checkout)
        .Field("horizontalLayoutGroup", &InGameShopManager::horizontalLayoutGroup)
        .Field("content", &InGameShopManager::content)
        .Field("template", &InGameShopManager::itemTemplate)
        .Field("selectableParticles", &InGameShopManager::selectableParticles)
        .Field("safeArea", &InGameShopManager::safeArea)
        .Field("inGameShop", &InGameShopManager::inGameShop)
        .Field("swiper", &InGameShopManager::swiper);
}

// The popup has to exist before its data can be read into it, so a failed Initialize destroys it
// again and the caller gets nullptr without a popup having been shown.
InGameShopManager* InGameShopManager::Show(const std::string& bookKey, const std::string& name,
                                           OnReturn onReturn) {
    if (name.empty()) return nullptr;
    auto* popup = PopupManager::Create<InGameShopManager>("PopupInGameShop");
    if (!popup) return nullptr;
    popup->onReturn = std::move(onReturn);
    if (!popup->Initialize(bookKey, name)) {
        engine::Destroy(&popup->Owner());
        return nullptr;
    }
    PopupManager::Instance()->Show(popup);
    return popup;
}

engine::Result<InGameShopData> InGameShopManager::LoadData(const std::string& bookKey,
                                                           const std::string& name) {
    const std::optional<std::string> text = ResourcesEx::LoadText(ShopFolder(bookKey) + name);
    if (!text) return engine::Failure("no shop " + name);
    return InGameShopData::Parse(*text);
}

// The aspect is rounded to hundredths before it is compared: 1080 by 2230 is 0.4843, counts as
// 0.48 and gets 170; 1080 by 2160 is 0.5 and gets 190; 1080 by 1920 counts as 0.56 and gets 230. A
// height of 0 or less skips the division.
int InGameShopManager::RowPadding(int width, int height) {
    if (height <= 0) return 230;
    // nearbyint follows the current rounding mode, so the mode is set for this one call and then
    // put back for the code around it.
    const int rounding = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double aspect = std::nearbyint(static_cast<double>(width) / height * 100) / 100;
    std::fesetround(rounding);
    if (aspect <= 0.48) return 170;
    if (aspect <= 0.5) return 190;
    return 230;
}

// The data checks come before the first change, so a failure leaves the popup's fields untouched.
// Run it once per popup: a second run would add the cells and click listeners again.
engine::Result<bool> InGameShopManager::Initialize(const std::string& book, const std::string& name) {
    auto data = LoadData(book, name);
    if (!data) return engine::Failure(data.error());
    if (data.value().items.empty()) return engine::Failure("no items in " + name);
    inGameShopData = std::move(data).value();
    bookKey = book;
    choosing = false;

    SetText(header, inGameShopData.header);
    SlideHeader(-kHeaderAway, 0);
    if (horizontalLayoutGroup) {
        const engine::device::ScreenSize screen = engine::device::GetScreenSize();
        const float padding = static_cast<float>(RowPadding(screen.width, screen.height));
        horizontalLayoutGroup->padding.left = horizontalLayoutGroup->padding.right = padding;
    }
    if (content && itemTemplate) {
        const engine::Ref<InGameShopManager> self = this;
        for (std::size_t i = 0; i < inGameShopData.items.size(); ++i) {
            const InGameItemShop& item = inGameShopData.items[i];
            engine::GameObject* cell = engine::Instantiate(*itemTemplate, content.Get());
            // A cell that cannot be made is skipped, yet the others keep their item's position as
            // index, so a tap still names the right entry.
            if (!cell) continue;
            cell->SetName(item.value);
            auto* data = cell->GetComponent<InGameItemData>();
            if (data) {
                data->index = static_cast<int>(i);
                // A missing picture leaves the cell empty; the item can still be chosen.
                if (data->image) data->image->picture = ResourcesEx::LoadPicture(ShopFolder(book) + item.img);
            }
            if (auto* button = cell->GetComponent<engine::ui::Button>()) {
                button->onClick.Subscribe([self, index = static_cast<int>(i)] {
                    if (self && self->swiper && self->TakesTaps()) self->swiper->TapItem(index);
                });
            }
            cell->SetActive(true);
        }
    }
    if (safeArea) safeArea->Rect().localScale = {1, 1, 1};
    const engine::Ref<InGameShopManager> self = this;
    if (returnButton)
        returnButton->onClick.Subscribe([self] {
            if (self) self->CloseButton();
        });
    if (checkout)
        checkout->onClick.Subscribe([self] {
            if (self) self->Checkout();
        });
    if (swiper) swiper->Inititalize(this);
    return true;
}

// The title jumps to its start at once, waits 0.2 s and glides for 0.25 s, arriving after 0.45 s.
// It comes in from the left and leaves to the right.
void InGameShopManager::SlideHeader(float from, float to) {
    if (!header) return;
    engine::GameObject& title = header->Owner();
    title.Rect().anchoredPosition.x = from;
    engine::tween::MoveAnchoredX(title, to, kHeaderSeconds)
        .SetDelay(kHeaderDelay)
        .SetEase(engine::tween::Ease::OutCubic);
}

const InGameItemShop* InGameShopManager::CurrentItem() const {
    if (currentIndex < 0 || currentIndex >= static_cast<int>(inGameShopData.items.size())) return nullptr;
    return &inGameShopData.items[currentIndex];
}

bool InGameShopManager::TakesTaps() const {
    return !choosing && !(inGameShop && inGameShop->Paying());
}

void InGameShopManager::SelectNewItem(int index) {
    currentIndex = index;
    const InGameItemShop* item = CurrentItem();
    if (!item || !returnButton || !checkout) return;
    // A sequence still running from the last selection would go on scaling the same buttons
    // against the new one.
    buttonsSequence.Kill();
    const bool choose = InGameShop::IsFreeOrOwned(*item);
    // Written only when the pay button comes in, so that button keeps its old price while
    // shrinking away.
    if (!choose) SetText(gemCost, std::to_string(item->gems));
    engine::GameObject& leaving = (choose ? checkout : returnButton)->Owner();
    engine::GameObject& coming = (choose ? returnButton : checkout)->Owner();
    buttonsSequence = engine::tween::MakeSequence(*this)
                          .Append(engine::tween::Scale(leaving, 0.0f, kButtonOut))
                          .Append(engine::tween::Scale(coming, 1.0f, kButtonIn));
}

void InGameShopManager::Checkout() {
    const InGameItemShop* item = CurrentItem();
    if (!TakesTaps() || !item || !inGameShop) return;
    if (InGameShop::IsFreeOrOwned(*item)) return CloseButton();
    const engine::Ref<InGameShopManager> self = this;
    inGameShop->item = *item;
    // The index is captured at the moment of paying, so the purchase is finished for this item
    // even if currentIndex changes before the answer.
    inGameShop->onBuyConfirm = [self, index = currentIndex] {
        if (self) self->AfterPurchase(index);
    };
    // A failed payment needs no step here: the shop stays open and takes taps again.
    inGameShop->onBuyCancel = {};
    inGameShop->CheckoutButtonClicked(false);
}

// Runs from the payment's confirm callback, when paying is already cleared, so CloseButton gets
// through its guard. The save is requested before the story goes on.
void InGameShopManager::AfterPurchase(int index) {
    if (swiper) swiper->SelectNewItem(index, false);  // owned now: "Choose"
    currentIndex = index;
    if (Game* game = App::Game()) game->Save(false, true);
    CloseButton();
}

void InGameShopManager::CloseButton() {
    const InGameItemShop* item = CurrentItem();
    if (!TakesTaps() || !item) return;
    // Nothing below clears it again, so a second tap cannot call onReturn twice.
    choosing = true;
    const engine::Ref<InGameShopManager> self = this;
    const auto hideButtons = [self] {
        if (!self) return;
        // Stops a running button swap first, which would otherwise scale a button back up.
        self->buttonsSequence.Kill();
        for (const auto* button : {&self->returnButton, &self->checkout}) {
            if (*button) engine::tween::Scale((*button)->Owner(), 0.0f, kButtonIn);
        }
    };
    if (swiper) {
        swiper->CloseSelect(currentIndex, hideButtons);
    } else {
        hideButtons();
    }
    if (selectableParticles) selectableParticles->SetActive(true);
    SlideHeader(0, kHeaderAway);
    // Handed to the caller to run when it wants the shop out of sight; CloseButton itself leaves
    // the safe area shown.
    const std::function<void()> hide = [self] {
        if (self && self->safeArea) self->safeArea->SetActive(false);
    };
    if (onReturn) onReturn(inGameShopData.variable, item->value, this, hide);
}
