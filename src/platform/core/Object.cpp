#include "platform/core/Object.h"

#include <new>

namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used, so a default Ref is always empty
    std::vector<uint32_t> free;
};
// Never destroyed: process-wide state destroyed at exit (the scenes, say) still releases its objects
// through it, in whatever order the exit runs.
Registry& R() {
    alignas(Registry) static unsigned char storage[sizeof(Registry)];
    static Registry* registry = ::new (storage) Registry();
    return *registry;
}
}  // namespace

Object::Object() {
    auto& r = R();
    if (!r.free.empty()) {
        slot = r.free.back();
        r.free.pop_back();
    } else {
        slot = static_cast<uint32_t>(r.slots.size());
        r.slots.push_back({});
    }
    r.slots[slot].object = this;
    generation = r.slots[slot].generation;
}

Object::~Object() {
    Invalidate();
}

bool Object::IsAlive() const {
    const auto& r = R();
    return slot < r.slots.size() && r.slots[slot].object == this && r.slots[slot].generation == generation;
}

void Object::Invalidate() {
    auto& r = R();
    if (!IsAlive()) return;
    r.slots[slot].object = nullptr;
    ++r.slots[slot].generation;
    r.free.push_back(slot);
}

namespace ObjectRegistry {
Object* Lookup(uint32_t _slot, uint32_t _generation) {
    const auto& r = R();
    if (_slot == 0 || _slot >= r.slots.size()) return nullptr;
    const auto& s = r.slots[_slot];
    return s.generation == _generation ? s.object : nullptr;
}
}  // namespace ObjectRegistry
