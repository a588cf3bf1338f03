#pragma once
// CabanersBio: the bio pane of the older cast screen: a fixed strip of portrait buttons
// (each object named after its cast key; only the members of the current book met so far
// show), the member's avatar, name, age, job and interests from the language table, and
// the couple line, whose button jumps to the partner. Its story variables are read once,
// when it is set up.
//   bio->Initialize();  bio->Select("leo", true);
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/templates/Describe.h"

namespace engine::ui {
class Button;
class Image;
class Label;
class ScrollView;
}  // namespace engine::ui
class AutofocusScroll;
class CabanerBioInfo;
class NarrativeVarsRAM;

class CabanersBio : public engine::Component {
public:
    // Template fields.
    std::vector<engine::Ref<CabanerBioInfo>> cabanersBioInfo;
    engine::Ref<engine::ui::Label> cabanerName, age, job, interests, status;  // status stays as designed
    engine::Ref<engine::GameObject> avatarParent;
    engine::Ref<engine::GameObject> selection, shadow;
    engine::Ref<engine::ui::ScrollView> scroll;
    engine::Ref<engine::GameObject> panelRoot;
    engine::Ref<AutofocusScroll> autofocus;
    engine::Ref<engine::GameObject> coupleRoot, coupleRootMe;
    engine::Ref<engine::ui::Image> coupleImage;
    engine::Ref<engine::ui::Label> coupleName;
    engine::Ref<engine::ui::Button> coupleBtt;

    engine::Ref<NarrativeVarsRAM> varsRAM;
    std::map<std::string, engine::Ref<engine::GameObject>> avatars;  // by the name selected with
    std::string currentAvatar;

    void Initialize();
    void Select(const std::string& characterName, bool doAutoFocus);
    void SelectAndCenter(const std::string& cabanerName);  // Select without autofocus
    void EnableButtonByName(const std::string& name);
    CabanerBioInfo* GetCabanerBioInfoByName(const std::string& name) const;
    engine::GameObject* ShadowRC(const std::string& name) const;

    static void Describe(engine::ComponentType<CabanersBio>& type);

private:
    void ShowCouple(const std::string& key);
    engine::Routine PlaceSelection(std::string name);
};
