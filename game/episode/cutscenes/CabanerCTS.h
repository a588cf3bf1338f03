#pragma once
// CabanerCTS: a cast member's introduction ("cabanerIntro"): the book's template
// "Books/BooksData/<book>/Prefabs/CabanerCTS_<KEY>", else the built-in "Cutscenes/CabanerCTS".
// Half a second under the fade, then the presentation takes the screen (onShow) with the
// member's avatar, mirrored, and the name picture "Avatars/Names/<key>". Its animation
// raises the shots, "PlayAnimCTS_RestoreNarrative" (onHide) and "PlayAnimCTS_Finish"; the
// skip button finishes at once. Destroyed 0.2 s after the finish: onHide, onComplete.
// Every fade it raised is lowered once when it goes, however early the skip came.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/templates/Describe.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/avatars/AvatarCabaner.h"

class CabanerCTS : public engine::Component {
public:
    using Callback = std::function<void()>;
    static constexpr const char* runtimeName = "Runtime - CabanerCTS";
    static constexpr const char* builtInTemplate = "Cutscenes/CabanerCTS";

    std::string bookKey;
    std::string cabanerKey;
    std::vector<engine::Ref<engine::GameObject>> canvasRoot;  // the presentation's screen objects
    engine::Ref<engine::GameObject> rootCamera;
    engine::Ref<engine::GameObject> cabanerRoot;  // the avatar's parent
    engine::Ref<engine::ui::Image> nameGraphic;
    engine::Ref<engine::ui::Button> skip;
    engine::Ref<AvatarCabaner> cabanerInstance;
    AvatarDress cabanerDress = AvatarDress::SWIMWEAR;  // set in the template
    Callback onComplete, onShow, onHide;
    bool isFinishing = false;

    // The member is recorded as met (and saved) first. None, after onComplete, when no
    // template can be made.
    static CabanerCTS* Instance(std::string_view bookKey, const std::string& cabanerKey, Callback onShow,
                                Callback onHide, Callback onComplete);

    void PlayAnimCTS_Shot1();
    void PlayAnimCTS_Shot2();
    void PlayAnimCTS_Shot3();
    void PlayAnimCTS_RestoreNarrative();
    void PlayAnimCTS_Finish();
    void Skip();
    void LoadCabaner();

    static void Describe(engine::ComponentType<CabanerCTS>& type);

protected:
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine CR_LoadCabaner();
    void Finish();
    void ShowScreen(bool show);
    int fadesRaised = 0;  // each lowered once when the presentation goes
};
