#pragma once
// PopupStore: the store screen. It lists the catalogue's packs (ShopConfig) as tiles in
// three rows, offers, gem packs and ticket packs: first the base selection, then, from the
// more-offers entry, the full one. The same component serves as the popup "PopupStore"
// (Show) and as a page of the book preview (CreatePage, isPopup false), which fills
// itself each time it is shown. Each fill destroys the earlier tiles; without a network
// or without any tile made, only the empty-store notice shows.
//   PopupStore (this)
//     ... Scroll/Viewport/Content          the rows' scrolling content (RefreshUI lays it out)
//           Offers/Row  Gems/Row  Tickets/Row   offersRoot, gemsRoot, ticketsRoot
//           (more-offers entry, base selection only)
//     NoProducts                           noProductsFound
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/templates/Describe.h"
#include "game/core/ui/Popup.h"

class PopupStore : public Popup {
public:
    static constexpr float SlideStagger = 0.05f;  // between two tiles' slide-ins

    // Template fields.
    engine::Ref<engine::GameObject> offersRoot;
    engine::Ref<engine::GameObject> gemsRoot;
    engine::Ref<engine::GameObject> ticketsRoot;
    engine::Ref<engine::GameObject> noProductsFound;
    engine::Ref<engine::GameObject> closeButton;  // hidden in the page form
    bool isPopup = true;

    std::function<void()> onClose;
    engine::Ref<engine::GameObject> moreOffers;

    // Opens the store popup, unless the store is the front popup already or the book
    // preview's store page is open; then nothing opens and onClose never runs.
    static void Show(std::function<void()> onClose);
    // The page form, made under the parent (the preview's store page); none without the template.
    static PopupStore* CreatePage(engine::GameObject& parent);
    // A page-form store is shown in the scene.
    static bool IsPageOpen();

    void OnPopupPanelButtonClick(const std::string& tag, PopupButton* button) override;

    void CreateStore();    // the base selection
    void OpenFullStore();  // the full selection; the more-offers entry's button
    void RefreshUI();      // lays the rows out again at once

    static void Describe(engine::ComponentType<PopupStore>& type);

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Fill(bool fullMode);
    void AddMoreOffers(float delay);
    engine::GameObject* ScrollContent() const;
};
