/*
 * Keeps the store's open state and its callback in one optional: an engaged one holding an empty
 * function still means open.
 */
#include "game/rewards/PopupStore.h"

#include <optional>
#include <utility>

#include "engine/core/TestReset.h"

namespace {

std::optional<std::function<void()>> open;  // the open store's onClose

engine::TestReset reset{[] { open.reset(); }};

}  // namespace

void PopupStore::Show(std::function<void()> onClose) {
    if (open) return;
    open = std::move(onClose);
}

bool PopupStore::IsShowing() {
    return open.has_value();
}

void PopupStore::Close() {
    if (!open) return;
    const std::function<void()> onClose = std::move(*open);
    // Cleared before the callback runs, so onClose may open the store again.
    open.reset();
    if (onClose) onClose();
}
