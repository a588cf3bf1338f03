#pragma once
// ActionExtensions: a callback is called only when it is set, so optional callbacks
// need no check at every call site.
//   ActionExtensions::SafeInvoke(onDone);
//   ActionExtensions::SafeInvoke(onResult, true);
#include <functional>
#include <type_traits>

class ActionExtensions {
public:
    ActionExtensions() = delete;

    // The arguments take the callback's parameter types, so they never decide the overload.
    template <class... Args>
    static void SafeInvoke(const std::function<void(Args...)>& callback, std::type_identity_t<Args>... args) {
        if (callback) callback(std::forward<Args>(args)...);
    }
};
