#include "game/home/PopupFTUE.h"

void PopupFTUE::Show(int, std::function<void()>) {}
