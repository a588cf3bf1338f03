/*
 * Turns the hex digits after "#" into colour channels.
 */
#include "engine/math/Color.h"

#include "engine/crypto/Bytes.h"

namespace engine {

std::optional<Color> ParseHexColor(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    const auto bytes = crypto::FromHex(text.substr(1));
    if (!bytes) return std::nullopt;
    // "#FF8000" gives bytes 255, 128, 0 and, having no fourth, alpha 255.
    return Color::FromBytes((*bytes)[0], (*bytes)[1], (*bytes)[2], bytes->size() == 4 ? (*bytes)[3] : 255);
}

}  // namespace engine
