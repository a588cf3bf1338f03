#pragma once
// Loading: the waiting label of the curtain and the waiting screens. While its object is
// active it cycles the label on the same object through "Loading.", "Loading.." and
// "Loading...", one step every `delay` seconds of game time; each activation starts again
// from one dot.
//   {"type": "Loading", "fields": {"delay": 0.35}}
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/templates/Describe.h"
#include "engine/ui/Label.h"

class Loading : public engine::Component {
public:
    inline static const std::string text1 = "Loading.";
    inline static const std::string text2 = text1 + ".";
    inline static const std::string text3 = text2 + ".";

    float delay = 0.3f;                            // template field
    engine::Ref<engine::ui::Label> textComponent;  // the label on the same object

    static void Describe(engine::ComponentType<Loading>& type);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine Cycle();
};
