#pragma once
// OpenVillaManager: the villa choice map (built-in template "Prefabs/Villa"). Each option
// that names a place ("place: leo,sam", optionally "*" priced and "&" important) becomes
// an invisible button over that place with a pin and the portraits of the members there;
// an option without a known place becomes an ordinary button at the bottom. The plane is
// dragged sideways (DragVillaPlane). The art comes from the catalogue book "sunreach_4",
// or from the playing book when the catalogue has no such book.
//   OpenVillaManager::Show(copies, important, "night", "true", [] { TransitionFX::Stop(); });
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/templates/Describe.h"
#include "engine/ui/Image.h"

class NarrativeOption;
class CharacterVillaManager;
class DragVillaPlane;

class OpenVillaManager : public engine::Component {
public:
    static constexpr std::string_view TemplatePath = "Prefabs/Villa";
    static constexpr std::string_view ArtBook = "sunreach_4";

    struct OpenVillaPositions {
        std::string name;  // as the scripts write it
        engine::Ref<engine::GameObject> particles;
        engine::Ref<engine::ui::Image> group;        // the pin
        engine::Ref<engine::GameObject> characters;  // the portrait group's parent
        engine::Ref<engine::GameObject> button;      // the option button's parent
        std::string villaSide;                       // "left", "right" or "center"
        static void Describe(engine::Fields<OpenVillaPositions>& fields);
    };

    engine::Ref<engine::ui::Image> villaImage;
    engine::Ref<engine::GameObject> instancePoint;  // the bottom buttons' parent
    engine::Ref<CharacterVillaManager> characterPortrait;
    engine::Ref<engine::GameObject> tutorial;
    engine::Ref<DragVillaPlane> dragVilla;
    std::vector<OpenVillaPositions> openVillaPositions;
    std::vector<engine::Ref<NarrativeOption>> optionsButtons;
    std::vector<std::string> optionsNames;  // each option's place name, lower case ("" for none)
    bool isClosed = true;

    // Builds the map over the option buttons (moved under it) and calls onLoaded; false,
    // building nothing and calling nothing, when the template or the villa picture is missing.
    static bool Show(std::vector<engine::Ref<NarrativeOption>> options,
                     const std::vector<bool>& importantOptions, const std::string& villaTime,
                     const std::string& villaTutorial, const std::function<void()>& onLoaded);
    static OpenVillaManager* Find();
    void Close(int index);  // option index was chosen: its effect, the fade, the map gone
    void TutorialAnimation(bool state);
    void OnButtonClick_Home();

    // The art folder: the catalogue's art book, else the playing book's.
    static std::string ArtFolder();

    static void Describe(engine::ComponentType<OpenVillaManager>& type);

private:
    bool InitializeVilla(std::vector<engine::Ref<NarrativeOption>> options,
                         const std::vector<bool>& important, const std::string& villaTime,
                         const std::string& villaTutorial);
    void SaveOptionNames();
    // The option's place, or none for the bottom; the option's raw text becomes its names.
    const OpenVillaPositions* InstantiateOption(NarrativeOption& option);
    void SetGroup(const OpenVillaPositions& place, int portraits);
    static void HideButton(engine::GameObject& button);
    static void SetStretchToParentSize(engine::GameObject& button);
    static void BottomButtons(NarrativeOption& option);
    void TutorialAnimationFromTemplate(int state);  // the dismiss control's binding
    void CloseTutorial();
    engine::Routine CloseTransition(int index);
};
