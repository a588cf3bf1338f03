#pragma once
// Hyperlink: a tap on its object opens one of the makers' legal pages in the system
// browser. keyCode, trimmed and in any letter case, names the page: "readts" the terms
// of service, "readprivacy" the privacy policy (both addresses are settings); any other
// code does nothing. Its object (or a child) needs a graphic that takes taps.
//   {"type": "Hyperlink", "fields": {"keyCode": "ReadTS"}}
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/templates/Describe.h"
#include "engine/ui/PointerHandlers.h"

class Hyperlink : public engine::Component, public engine::ui::PointerClickHandler {
public:
    std::string keyCode;

    // The address a key code opens; none for a code that names no page.
    static std::optional<std::string> AddressOf(std::string_view keyCode);

    void OnPointerClick(const engine::ui::PointerEvent& event) override;

    static void Describe(engine::ComponentType<Hyperlink>& type);
};
