// Expression and dress names as story scripts and save keys write them.
#include "game/core/TextCase.h"
#include "game/core/Util.h"

namespace Core {

AvatarExpresion Util::StringToExpression(std::string_view text) {
    return ParseAvatarExpresion(textcase::Upper(text)).value_or(AvatarExpresion::IDLE);
}

AvatarDress Util::StringToAvatarDress(std::string_view text) {
    return ParseAvatarDress(textcase::Upper(text)).value_or(AvatarDress::SWIMWEAR);
}

}  // namespace Core
