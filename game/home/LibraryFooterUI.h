#pragma once
// LibraryFooterUI: the home screen's bottom tab bar. A highlight slides under the chosen
// tab (0.2 s), which turns white while the others take the contrast colour; the choice
// goes to the active runner as "clickFooter" with the tab's key, and the book preview
// turns the page. It starts on "home" and refuses taps until the highlight is first
// placed, and while the book preview opens or closes. Tabs are looked up by key without
// regard to case.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/routines/Routine.h"
#include "engine/templates/Describe.h"

class BookPreviewCanvasUI;
class LibraryFooterItem;
class badgeManager;

class LibraryFooterUI : public engine::Component {
public:
    static constexpr float kTransitionTime = 0.2f;

    engine::Ref<BookPreviewCanvasUI> bookPreviewCanvasUI;  // turns the pages
    std::vector<engine::Ref<LibraryFooterItem>> items;     // the tabs in order
    std::vector<engine::Ref<badgeManager>> categoryBadgeList;
    engine::Ref<engine::GameObject> selection;  // the highlight
    engine::Color contrast;                     // tabs not chosen; the chosen one is white
    bool Transitioning = true;                  // the highlight moves, or was never placed
    std::string currentSelected;
    std::string currentBook;

    void Initialize(const std::string& bookKey);
    void ButtonSectionSelected(const std::string& key);
    void DoTransition(const std::string& key);
    // Chooses the tab as soon as neither a transition nor the book preview's opening runs.
    void SelectAfterTransition(const std::string& key);
    LibraryFooterItem* GetFooterItem(const std::string& key) const;
    void RefreshBadges(bool animate);

    static void Describe(engine::ComponentType<LibraryFooterUI>& type);

protected:
    void Start() override;

private:
    void AnimateSelection(LibraryFooterItem& tab);
    void PlaceSelection(const LibraryFooterItem& tab);
    engine::Routine PlaceHomeAtEndOfFrame();
    engine::Routine SelectWhenIdle(std::string key);
};
