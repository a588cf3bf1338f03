/*
 * Loads a portrait's picture by book and member, and resolves its button on first request, keeping
 * it in the same field the template can fill.
 */
#include "game/home/CabanerBioInfo.h"

#include "engine/core/GameObject.h"
#include "engine/templates/ComponentType.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/helpers/Util.h"

static const engine::ComponentRegistration<CabanerBioInfo> registration("CabanerBioInfo");

void CabanerBioInfo::Describe(engine::ComponentType<CabanerBioInfo>& type) {
    type.Field("button", &CabanerBioInfo::button)
        .Field("shadowRC", &CabanerBioInfo::shadowRC)
        .Field("character", &CabanerBioInfo::character)
        .Field("characterImage", &CabanerBioInfo::characterImage);
}

void CabanerBioInfo::LoadCharacter(std::string_view book, std::string_view characterKey) {
    character = std::string(characterKey);
    if (!characterImage) return;
    // A failed load leaves the previous picture on the image, although character already holds the
    // new key.
    if (auto picture = Core::Util::LoadCabanerPIC(book, characterKey)) characterImage->picture = picture;
}

engine::ui::Button* CabanerBioInfo::GetButton() {
    // While no button is found, the lookup runs again on each call.
    if (!button) button = Owner().GetComponent<engine::ui::Button>();
    return button.Get();
}
