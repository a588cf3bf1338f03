/*
 * Awake finds the label once, and every activation starts the endless Cycle routine that writes to
 * it.
 */
#include "game/core/curtain/Loading.h"

#include "engine/templates/ComponentType.h"

static const engine::ComponentRegistration<Loading> registration("Loading");

void Loading::Describe(engine::ComponentType<Loading>& type) {
    type.Field("delay", &Loading::delay);
}

void Loading::Awake() {
    textComponent = GetComponent<engine::ui::Label>();
}

void Loading::OnEnable() {
    StartRoutine(Cycle());
}

engine::Routine Loading::Cycle() {
    const std::string* const texts[] = {&text1, &text2, &text3};
    for (;;) {
        for (const std::string* text : texts) {
            // Without a label the routine keeps waiting through its steps and simply shows
            // nothing.
            if (textComponent) textComponent->SetText(*text);
            co_await engine::WaitForSeconds(delay);
        }
    }
}
