#include "game/rewards/PopupStore.h"

void PopupStore::Show(std::function<void()>) {}
