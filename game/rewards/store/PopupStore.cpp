/*
 * Builds the store's tiles from the catalogue, in a popup or in a page placed under a parent
 * object. Both forms end in Fill, which clears the rows, filters the packs and lets each remaining
 * pack make its own tile. A base fill that leaves packs out adds the more-offers entry, whose
 * button runs Fill again for the full selection. The list of pages lets Show refuse a popup while
 * a page is visible.
 */
#include "game/rewards/store/PopupStore.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TestReset.h"
#include "engine/resources/Resources.h"
#include "engine/templates/ComponentType.h"
#include "engine/templates/Template.h"
#include "engine/tween/Targets.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "game/core/audio/AudioManager.h"
#include "game/core/hub/App.h"
#include "game/core/time/NetworkTime.h"
#include "game/core/ui/PopupManager.h"
#include "game/rewards/store/ShopConfig.h"

static const engine::ComponentRegistration<PopupStore> registration("PopupStore");

namespace {

// CreatePage adds to it and OnDestroy removes; an entry may outlive its store, so it is tested
// before use.
std::vector<engine::Ref<PopupStore>> pages;  // the page-form stores alive

engine::TestReset reset{[] { pages.clear(); }};

void DestroyChildren(const engine::Ref<engine::GameObject>& row) {
    if (!row) return;
    // Goes from the last child to the first, so removing one does not shift those still to come;
    // with no children the loop does not run.
    for (std::size_t i = row->ChildCount(); i-- > 0;) engine::Destroy(row->Child(i));
}

}  // namespace

void PopupStore::Describe(engine::ComponentType<PopupStore>& type) {
    type.Inherit<Popup>()
        .Field("offersRoot", &PopupStore::offersRoot)
        .Field("gemsRoot", &PopupStore::gemsRoot)
        .Field("ticketsRoot", &PopupStore::ticketsRoot)
        .Field("noProductsFound", &PopupStore::noProductsFound)
        .Field("closeButton", &PopupStore::closeButton)
        .Field("isPopup", &PopupStore::isPopup)
        .Method("OpenFullStore", &PopupStore::OpenFullStore);
}

void PopupStore::Show(std::function<void()> onClose) {
    PopupManager* popups = PopupManager::Instance();
    if (!popups) return;
    // The store is recognised by its object's name, and only the front popup is compared.
    if (popups->IsShowingPopups() && popups->frontPopup && popups->frontPopup->Owner().Name() == "PopupStore")
        return;
    if (IsPageOpen()) return;
    auto* store = PopupManager::Create<PopupStore>("PopupStore");
    if (!store) return;
    store->onClose = std::move(onClose);
    popups->Show(store);
    store->CreateStore();
}

PopupStore* PopupStore::CreatePage(engine::GameObject& parent) {
    const auto prefab = engine::Resources::Load<engine::Template>("Popups/PopupStore");
    if (!prefab) return nullptr;
    engine::GameObject* page = engine::Instantiate(*prefab, &parent);
    auto* store = page ? page->GetComponent<PopupStore>() : nullptr;
    if (!store) {
        // A copy without the component is of no use as a store, so it is not left under the
        // parent.
        if (page) engine::Destroy(page);
        return nullptr;
    }
    page->SetName("StorePage");
    store->isPopup = false;
    if (store->closeButton) store->closeButton->SetActive(false);
    pages.emplace_back(store);
    // An OnEnable that ran inside Instantiate saw isPopup at its template value, before it was set
    // to false above, so a visible page is filled here. Under a hidden parent this is left to the
    // later OnEnable.
    if (page->ActiveInHierarchy()) store->CreateStore();
    return store;
}

bool PopupStore::IsPageOpen() {
    return std::any_of(pages.begin(), pages.end(), [](const engine::Ref<PopupStore>& page) {
        return page && page->Owner().ActiveInHierarchy();
    });
}

void PopupStore::OnEnable() {
    // The page fills itself each time it is shown, also the first time when it was made
    // under a hidden parent; the popup is filled by Show.
    if (!isPopup) CreateStore();
}

void PopupStore::OnDestroy() {
    // Also sweeps out entries whose store is already gone.
    std::erase_if(pages, [this](const engine::Ref<PopupStore>& page) { return !page || page.Get() == this; });
}

void PopupStore::OnPopupPanelButtonClick(const std::string& tag, PopupButton*) {
    if (Tag(tag) != "close" || !isPopup) return;
    if (PopupManager* popups = PopupManager::Instance()) popups->Done(this, onClose);
}

void PopupStore::CreateStore() {
    if (noProductsFound) noProductsFound->SetActive(false);
    Fill(false);
}

void PopupStore::OpenFullStore() {
    StopAllRoutines();
    AudioManager::Play("Ui_Tap_Basic");
    Fill(true);
}

void PopupStore::RefreshUI() {
    if (engine::GameObject* content = ScrollContent()) engine::ui::LayoutRebuilder::ForceRebuild(*content);
}

engine::GameObject* PopupStore::ScrollContent() const {
    engine::GameObject* row = gemsRoot.Get();
    // Climbs two levels, from the gems row over its section to the content that holds all
    // sections.
    return row && row->Parent() ? row->Parent()->Parent() : nullptr;
}

void PopupStore::Fill(bool fullMode) {
    // The entry sits beside the sections, not in a row, so clearing the rows would miss it and a
    // refill would leave the old one standing.
    if (moreOffers) engine::Destroy(moreOffers.Get());
    moreOffers = nullptr;
    for (const auto* row : {&offersRoot, &gemsRoot, &ticketsRoot}) DestroyChildren(*row);

    const ShopConfig* shop = App::ShopConfig();
    const std::vector<ShopConfig::ItemRef> items =
        shop ? shop->GetItemList() : std::vector<ShopConfig::ItemRef>{};
    const auto showEmpty = [this] {
        if (noProductsFound) noProductsFound->SetActive(true);
    };
    // Tested after the clearing, so a refill without a network leaves no old tiles beside the
    // notice.
    if (!App::hasInternet()) return showEmpty();

    // Read once, so that all packs of a fill are judged at the same moment.
    const std::int64_t now = NetworkTime::NowTS();
    float delay = 0;
    std::size_t made = 0;
    for (const ShopConfig::ItemRef& item : items) {
        if (item->hidden || (!fullMode && !item->baseStore) || !item->CheckAvailableAfterPurchases())
            continue;
        // An offer has to have a name and be within its time window as well; other packs skip this
        // test.
        if (item->offer && (item->name.empty() || !item->InWindow(now))) continue;
        if (item->Instance(*this, delay, now)) ++made;
        // Grows for each pack that passes the filters, even one that made no tile: the third
        // starts sliding after 0.10 s.
        delay += SlideStagger;
    }
    if (made == 0) return showEmpty();
    if (noProductsFound) noProductsFound->SetActive(false);
    // Compared with the whole catalogue, hidden packs included: 8 tiles out of 12 packs bring up
    // the entry, 12 out of 12 do not.
    if (!fullMode && made < items.size()) AddMoreOffers(delay);
    // Comes last, so the layout takes in the new tiles and the entry.
    RefreshUI();
}

void PopupStore::AddMoreOffers(float delay) {
    const auto prefab = engine::Resources::Load<engine::Template>("StoreItems/moreOffers");
    engine::GameObject* offersRow = offersRoot.Get();
    engine::GameObject* content = offersRow && offersRow->Parent() ? offersRow->Parent()->Parent() : nullptr;
    if (!prefab || !content) return;
    engine::GameObject* entry = engine::Instantiate(*prefab, content);
    if (!entry) return;
    moreOffers = entry;
    if (auto* button = entry->GetComponentInChildren<engine::ui::Button>(true)) {
        button->onClick.Subscribe([self = engine::Ref<PopupStore>(this)] {
            if (self) self->OpenFullStore();
        });
    }
    if (engine::GameObject* root = entry->FindChild("Root")) {
        // Starts 700 along x and slides to 0, keeping its y. The delay continues the tiles'
        // stagger: after four packs it starts at 0.20 s.
        engine::SetLocalPosition(*root, {700, engine::LocalPosition(*root).y});
        engine::tween::MoveLocalX(*root, 0, 0.25f).SetDelay(delay).SetEase(engine::tween::Ease::OutCubic);
    }
}
