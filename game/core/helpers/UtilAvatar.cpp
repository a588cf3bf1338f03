// Expression and dress names as story scripts and save keys write them.
#include "game/core/helpers/TextCase.h"
#include "game/core/helpers/Util.h"

namespace Core {

AvatarExpresion Util::StringToExpression(std::string_view text) {
    return ParseAvatarExpresion(textcase::Upper(text)).value_or(AvatarExpresion::IDLE);
}

AvatarDress Util::StringToAvatarDress(std::string_view text) {
    return ParseAvatarDress(textcase::Upper(text)).value_or(AvatarDress::SWIMWEAR);
}

}  // namespace Core
