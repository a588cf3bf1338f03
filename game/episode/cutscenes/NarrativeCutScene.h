#pragma once
// NarrativeCutScene: a story cutscene ("cutscene NAME"): a book template
// "Books/BooksData/<book>/Prefabs/NAME" (else ".../CTS_NAME") driven by its own animation,
// which raises "OnRestoreNarrative" when the story may show again and "OnFinish" at its
// end (directly or through CTS_AnimRedirect). The opening cutscene of a book
// (`isCreationIntro`) leads a player without a name into character creation.
// The command's three callbacks: onShow as it starts, onHide when the screen goes back
// (and when it is destroyed), onComplete once it is destroyed. The screen stays awake
// from the start to the finish event (or to its end, when it goes first).
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/templates/Describe.h"

class NarrativeCutScene : public engine::Component {
public:
    using Callback = std::function<void()>;
    static constexpr const char* runtimeName = "Runtime - Cutscene";

    bool isCreationIntro = false;  // set in the template
    Callback onComplete, onShow, onHide;
    bool isFinishing = false;

    static void Instance(std::string_view bookKey, const std::string& cutscene, Callback onShow,
                         Callback onHide, Callback onComplete);

    void OnRestoreNarrative();  // animation event
    void OnFinish();            // animation event
    void OpenCreation();

    static void Describe(engine::ComponentType<NarrativeCutScene>& type);

protected:
    void OnDestroy() override;

private:
    void DestroySoon(float seconds);       // the cutscene's object, hosted by the core
    engine::Ref<engine::GameObject> root;  // the instantiated template
};
