/*
 * Translates a label once in Start: the trimmed key goes through App::T, and the result, with its
 * suffix, replaces the label's text.
 */
#include "game/core/localisation/LOC_Text.h"

#include "engine/templates/ComponentType.h"
#include "engine/ui/Label.h"
#include "game/core/helpers/Util.h"
#include "game/core/hub/App.h"

static const engine::ComponentRegistration<LOC_Text> registration("LOC_Text");

void LOC_Text::Describe(engine::ComponentType<LOC_Text>& type) {
    type.Field("key", &LOC_Text::key)
        .Field("sufix", &LOC_Text::sufix)
        .Field("uppercase", &LOC_Text::uppercase);
}

void LOC_Text::Start() {
    key = std::string(Core::Util::Trim(key));
    auto* label = GetComponent<engine::ui::Label>();
    if (!label) return;
    // Has to run before SetText overwrites the label: "* ok" loses its star, is trimmed and leaves
    // the key "ok".
    if (label->richText && key == "*" && label->text.starts_with('*')) {
        key = std::string(Core::Util::Trim(std::string_view(label->text).substr(1)));
    }
    std::string shown = App::T(key) + sufix;
    // Runs after the suffix is joined, so the suffix is upper-cased too.
    if (label->richText && uppercase) shown = Core::Util::ToUpperCase(shown);
    label->SetText(shown);
}
