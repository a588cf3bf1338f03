/*
 * Show has an empty body, so callers get control straight back.
 */
#include "game/online/PopupDeleteAccount.h"

void PopupDeleteAccount::Show() {}
