#pragma once
// PopupStore: the store popup. Show opens it and builds its contents; onClose runs when
// it closes. While the store is already open, Show does nothing and that onClose never
// runs. Close is what its close button will do.
// FIXME: the store's contents are missing: it shows nothing and only remembers that it is open.
#include <functional>

class PopupStore {
public:
    static void Show(std::function<void()> onClose);
    static bool IsShowing();
    static void Close();  // runs the onClose of the Show that opened it
};
