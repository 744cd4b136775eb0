#include "platform/core/Object.h"

#include <vector>

namespace platform {

namespace object_detail {
const Slot* g_slots = nullptr;
uint32_t g_slotCount = 0;
}  // namespace object_detail

namespace {

using object_detail::Slot;

struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty so a default Ref names nothing
    std::vector<uint32_t> free;
    int64_t nextId = 1;
};

Registry& Reg() {
    // Never destroyed: objects owned by other statics (assets kept by the game's process-wide
    // caches) are freed during exit, possibly after this function's statics would have been.
    // Process-wide, not per engine: a slot is an identity, and handles resolve it inline.
    static Registry* r = new Registry;
    return *r;
}

}  // namespace

Object::Object() : instanceId_(Reg().nextId++) {
    Registry& r = Reg();
    if (!r.free.empty()) {
        slot_ = r.free.back();
        r.free.pop_back();
    } else {
        slot_ = uint32_t(r.slots.size());
        r.slots.push_back({});
        object_detail::g_slots = r.slots.data();
        object_detail::g_slotCount = uint32_t(r.slots.size());
    }
    r.slots[slot_].object = this;
}

Object::~Object() {
    Registry& r = Reg();
    Slot& s = r.slots[slot_];
    s.object = nullptr;
    if (++s.generation == 0) s.generation = 1;
    r.free.push_back(slot_);
}

}  // namespace platform
