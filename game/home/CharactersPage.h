#pragma once
// CharactersPage: the book preview's characters page, rebuilt from the home runner's cards
// of the preview's book each time it shows: a wall of photo cards, the members met with
// their name, the rest as "?" cards (which do nothing when tapped). A tap on a member
// opens the bio (CharactersPageBio); hiding the page brings the wall back and lets the
// bio's avatars go. The wall's background is made again only when the book changed.
//   CharactersPage::Create(*preview->charactersPageRoot);
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/templates/Describe.h"

namespace engine::ui {
class ScrollView;
}
class CharactersPageBio;

class CharactersPage : public engine::Component {
public:
    static constexpr const char* TemplatePath = "Prefabs/CharactersPage";

    // Template fields.
    engine::Ref<engine::GameObject> photos, bio;
    engine::Ref<CharactersPageBio> charactersPageBio;
    engine::Ref<engine::GameObject> photosParent, photoBgParent;
    engine::Ref<engine::ui::ScrollView> myScrollRect;

    bool lockedButtons = false;                                         // a tile selection is under way
    std::map<std::string, engine::Ref<engine::GameObject>> photosDict;  // book + character
    std::string lastBook;

    // The page made from its template under the preview's page root; none without it.
    static CharactersPage* Create(engine::GameObject& pageRoot);

    void Select(const std::string& character);

    static void Describe(engine::ComponentType<CharactersPage>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Build();
    void ReplaceBackground(const std::string& book);
    engine::Routine OpenBio(std::string character);
};
