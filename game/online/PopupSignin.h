#pragma once
// PopupSignin: the sign-in popup, where the player links the account with a provider.
//   PopupSignin::Show([] { RefreshIdLine(); });
//
// FIXME: the popup comes with provider sign-in; until then Show opens nothing and the
// close action does not run.
#include <functional>

class PopupSignin {
public:
    static void Show(std::function<void()> onClose);
};
