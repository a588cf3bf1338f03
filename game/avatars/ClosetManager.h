#pragma once
// ClosetManager: the wardrobe screen, one component on the root of a per-book wardrobe
// template. The story opens it on the section of the dress it asks for; the caller hears
// once the screen is set up and, when the player leaves, gets the screen's object back to
// destroy. At most one wardrobe is registered at a time (myInstance), from the frame after
// it opened; the home screen and the episode player ask it whether the back key is for it.
// Until the wardrobe's sections, items and cart come, the screen shows the section's title
// and the player's avatar dressed for it.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/templates/Describe.h"
#include "engine/ui/Label.h"
#include "game/core/vocabulary/AvatarVocabulary.h"

class ClosetManager : public engine::Component {
public:
    using ReturnAction = std::function<void(engine::GameObject&)>;

    static inline engine::Ref<ClosetManager> myInstance;

    engine::Ref<engine::ui::Label> sectionTitle;  // the section shown
    engine::Ref<engine::GameObject> avatarRoot;   // where the player's avatar stands

    ClosetSection firstSection = ClosetSection::swimwear;
    bool showReset = false;
    std::string bookKey;  // whose wardrobe and avatar
    ReturnAction onReturn;

    // The book's wardrobe template ("Books/BooksData/<book>/Prefabs/" + the book's wardrobe
    // name), else the built-in "Prefabs/Closet", opened on the dress's section. False, and
    // neither action, when there is no such template.
    static bool Show(std::string_view bookKey, AvatarDress dress, std::function<void()> onLoaded,
                     ReturnAction onReturn);
    // The book screen's form: the same template lookup, opened on swimwear with every tab
    // free; showReset shows the re-create button.
    static void Show(std::string_view bookKey, std::function<void()> onLoaded, ReturnAction onReturn,
                     bool showReset);
    // A wardrobe is registered and its object exists and is active.
    static bool IsOpen();

    // The back key went down this frame, a wardrobe is open and no popup is showing: presses
    // the open wardrobe's return button (which forgets it) and answers true; else false.
    static bool HandleEscape();

    // The return buttons: the caller's return action gets the screen's object.
    void ButtonReturn();

    static void Describe(engine::ComponentType<ClosetManager>& type);

protected:
    void Start() override;  // registers itself, the title and the avatar
    void OnDestroy() override;
};
