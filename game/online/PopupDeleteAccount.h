#pragma once
// PopupDeleteAccount: asks the player to confirm the deletion of the account and its
// cloud data.
//   PopupDeleteAccount::Show();
//
// FIXME: the popup comes with account deletion; until then Show opens nothing.
class PopupDeleteAccount {
public:
    static void Show();
};
