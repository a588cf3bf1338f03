#pragma once
// ExtensionMethod: the small tests the game writes everywhere, each a plain true or
// false that never fails: null and empty tests of references, texts and containers,
// ordinal text equality, list moves and component lookup.
// A text is "missing" only as an empty std::optional<std::string> (or a null C string);
// a std::string is always present. Engine objects count as null once destroyed.
//   if (ExtensionMethod::NotNullEmpty(bookKey) && ExtensionMethod::NotNull(popup)) ...
#include <algorithm>
#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// Anything that reads as a present text: std::string, std::string_view, literals.
template <class T>
concept TextLike = std::convertible_to<const T&, std::string_view> && !std::is_pointer_v<std::decay_t<T>>;

class ExtensionMethod {
public:
    ExtensionMethod() = delete;
    using MaybeText = std::optional<std::string>;

    // ---- References: empty, or an engine object that has been destroyed ----
    template <class T>
    static bool Null(const T* reference) {
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            return !reference || !static_cast<const engine::Object*>(reference)->IsAlive();
        } else {
            return !reference;
        }
    }
    template <class T>
    static bool Null(const engine::Ref<T>& reference) {
        return !reference;
    }
    template <class T>
    static bool Null(const std::shared_ptr<T>& reference) {
        return Null(reference.get());
    }
    template <class T>
    static bool Null(const std::unique_ptr<T>& reference) {
        return Null(reference.get());
    }
    template <class T>
    static bool Null(const std::optional<T>& value) {
        return !value;
    }
    template <class F>
    static bool Null(const std::function<F>& callback) {
        return !callback;
    }
    template <class T>
    static bool NotNull(const T& reference) {
        return !Null(reference);
    }

    // ---- Texts and containers: missing or of length 0 ----
    template <TextLike S>
    static bool NullEmpty(const S& text) {
        return std::string_view(text).empty();
    }
    static bool NullEmpty(const char* text) { return !text || !*text; }
    static bool NullEmpty(const MaybeText& text) { return !text || text->empty(); }
    template <class C>
    requires(!TextLike<C> && requires(const C& c) { c.empty(); }) static bool NullEmpty(const C& container) {
        return container.empty();
    }
    template <class C>
    requires(!TextLike<C> && requires(const C& c) { c.empty(); }) static bool NullEmpty(const C* container) {
        return !container || container->empty();
    }
    template <class T>
    static bool NotNullEmpty(const T& textOrContainer) {
        return !NullEmpty(textOrContainer);
    }

    // ---- Ordinal equality of code units; two missing texts are equal ----
    template <TextLike A, TextLike B>
    static bool Is(const A& a, const B& b) {
        return std::string_view(a) == std::string_view(b);
    }
    static bool Is(const MaybeText& a, const MaybeText& b) { return a == b; }
    template <class A, class B>
    static bool IsNot(const A& a, const B& b) {
        return !Is(a, b);
    }

    // ---- Lists and components ----
    template <class C, class T>
    static bool NotContains(const C& list, const T& item) {
        return std::find(std::begin(list), std::end(list), item) == std::end(list);
    }
    // Takes the element out and inserts it at newIndex, counted after the removal.
    // Both indices lie within the list; the caller guarantees it.
    template <class T>
    static void Move(std::vector<T>& list, std::size_t oldIndex, std::size_t newIndex) {
        T element = std::move(list[oldIndex]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(oldIndex));
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(newIndex), std::move(element));
    }
    template <class T>
    static T* GetOrAddComponent(engine::GameObject& object) {
        return object.GetOrAddComponent<T>();
    }
};
