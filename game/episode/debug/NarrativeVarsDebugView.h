#pragma once
// NarrativeVarsDebugView: the variable view of the episode debug tools, a scrolling text
// panel listing the episode's story variables (the A/B variant, the running variables, the
// cast records, the earlier episodes' variables). It listens to its storage's
// HideDebugView, which the episode's restart calls.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/templates/Describe.h"
#include "engine/ui/Label.h"

namespace dialogue {
class Value;
}
class NarrativeVarsRAM;

class NarrativeVarsDebugView : public engine::Component {
public:
    // Template fields.
    engine::Ref<engine::GameObject> rootDebugView;  // shown or hidden
    engine::Ref<engine::ui::Label> debugTextView;

    // Shows the view with its text built anew when hidden; hides it when shown.
    void ToggleDebugView();
    void HideDebugView();

    // The view's text of the storage.
    static std::string DebugText(const NarrativeVarsRAM& vars);
    // 3, 2.5, "text" (quoted), True or False, null.
    static std::string DebugValue(const dialogue::Value& value);

    static void Describe(engine::ComponentType<NarrativeVarsDebugView>& type);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<NarrativeVarsRAM> listened;
    engine::SubscriptionToken hideToken = 0;
};
