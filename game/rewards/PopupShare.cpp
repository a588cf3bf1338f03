#include "game/rewards/PopupShare.h"

#include "game/core/helpers/ActionExtensions.h"

void PopupShare::Show(std::function<void()> onClose) {
    ActionExtensions::SafeInvoke(onClose);
}
