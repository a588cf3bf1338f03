#pragma once
// CabanersManager: the older cast screen, a fixed wall of photo tiles over a bio pane
// (CabanersBio). Only the members of the current book whose key occurs in the book's met
// list show on the wall. Nothing in the game opens it: it works wherever a screen
// template carries it ("Prefabs/Cabaners"), each time that object is shown; the template
// binds its tile and back buttons.
//   screen->Select("anna");  screen->BackToPhotos();
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/templates/Describe.h"

class CabanerPhoto;
class CabanersBio;

class CabanersManager : public engine::Component {
public:
    static constexpr const char* TemplatePath = "Prefabs/Cabaners";

    // Template fields.
    engine::Ref<engine::GameObject> photos, bio;
    engine::Ref<CabanersBio> cabanersBio;
    engine::Ref<engine::GameObject> photosParent;
    std::vector<engine::Ref<CabanerPhoto>> photoList;

    bool lockedUI = false;  // a selection is under way

    void Select(const std::string& cabanerSelected);
    void BackToPhotos();
    // Whether the key is a member of the current book whose upper-cased form occurs
    // anywhere in the met list's text (which holds upper-case ids), also inside a longer id.
    static bool IsMet(const std::string& key, const std::string& metList);

    static void Describe(engine::ComponentType<CabanersManager>& type);

protected:
    void OnEnable() override;
    void Start() override;

private:
    void Refresh();
    engine::Routine OpenBio(std::string cabanerSelected);
};
