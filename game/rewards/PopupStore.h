#pragma once
// PopupStore: the store popup. Show opens it and builds its contents; onClose runs when
// it closes. Nothing is shown yet: the popup comes with the store.
#include <functional>

class PopupStore {
public:
    static void Show(std::function<void()> onClose);
};
