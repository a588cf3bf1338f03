#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {

// Process-wide slot table. A slot's generation moves on when its object dies, so
// an old handle never resolves to a newer object that reuses the slot.
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct SlotTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 is "none"
    std::vector<std::uint32_t> free;
};

SlotTable& Table() {
    static SlotTable table;
    return table;
}

}  // namespace

Object::Object() {
    auto& t = Table();
    std::uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    t.slots[index].object = this;
    handle_ = {index, t.slots[index].generation};
}

Object::~Object() {
    ReleaseHandle();
}

void Object::ReleaseHandle() {
    if (handle_.index == 0) return;
    auto& t = Table();
    Slot& slot = t.slots[handle_.index];
    slot.object = nullptr;
    ++slot.generation;
    t.free.push_back(handle_.index);
    handle_ = {};
}

Object* detail::Resolve(ObjectHandle handle) {
    if (handle.index == 0) return nullptr;
    const Slot& slot = Table().slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

}  // namespace engine
