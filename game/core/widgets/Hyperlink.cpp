/*
 * Turns a tap into a page opened outside the game. OnPointerClick passes the key code to
 * AddressOf, which reads the address from the current settings at each tap, so a changed setting
 * counts from the next one.
 */
#include "game/core/widgets/Hyperlink.h"

#include "engine/device/WebAddress.h"
#include "engine/log/Log.h"
#include "engine/templates/ComponentType.h"
#include "game/core/helpers/TextCase.h"
#include "game/core/helpers/Util.h"
#include "game/core/settings/Settings.h"

namespace {
const engine::ComponentRegistration<Hyperlink> registration("Hyperlink");
}  // namespace

void Hyperlink::Describe(engine::ComponentType<Hyperlink>& type) {
    type.Field("keyCode", &Hyperlink::keyCode);
}

std::optional<std::string> Hyperlink::AddressOf(std::string_view keyCode) {
    const std::string code = textcase::Lower(Core::Util::Trim(keyCode));
    if (code == "readts") return Settings::Current().termsOfServicePage;
    if (code == "readprivacy") return Settings::Current().privacyPolicyPage;
    return std::nullopt;
}

void Hyperlink::OnPointerClick(const engine::ui::PointerEvent&) {
    const auto address = AddressOf(keyCode);
    // An unknown code is passed over silently; only a known page that fails to open is logged.
    if (address && !engine::device::OpenWebAddress(*address)) {
        engine::log::Warning("Hyperlink: the page of " + keyCode + " could not be opened");
    }
}
