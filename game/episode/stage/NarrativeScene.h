#pragma once
// NarrativeScene: the component on the root of every background scene template
// ("Books/BooksData/<book>/Scenes/Scene_<name>", else ".../Scenes/<name>"). Its animator
// plays the scene's entry state; the clip raises "ShowSeparator" when the text area may
// appear and "EndCutscene" at its end, which releases the stage commands' wait.
//   NarrativeScene* scene = NarrativeScene::InstancePrefab("marivane_1", "villa_day", "In", root);
#include <string>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/templates/Describe.h"

class NarrativeCanvas;

class NarrativeScene : public engine::Component {
public:
    engine::Ref<engine::Animator> anm;
    engine::Ref<NarrativeCanvas> narrativeRef;  // found on first use
    std::string header;                         // set in the template; not read

    // The scene template created under parent and named `name`, playing `animation`; none
    // when there is no template or its root carries no NarrativeScene.
    static NarrativeScene* InstancePrefab(std::string_view bookKey, const std::string& name,
                                          const std::string& animation, engine::GameObject* parent);

    void PlayAnim(const std::string& name);
    void EndCutscene(const std::string& text);  // animation event
    void ShowSeparator();                       // animation event

    static void Describe(engine::ComponentType<NarrativeScene>& type);

private:
    engine::Routine CR_EndCutscene();
};
