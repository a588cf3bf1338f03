/*
 * Show discards its argument and returns at once, without keeping it.
 */
#include "game/online/PopupSignin.h"

void PopupSignin::Show(std::function<void()> /*onClose*/) {}
