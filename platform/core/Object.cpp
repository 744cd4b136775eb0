#include "platform/core/Object.h"

#include <vector>

namespace platform {

namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty so a default Ref names nothing
    std::vector<uint32_t> free;
    int64_t nextId = 1;
};

Registry& Reg() {
    // Never destroyed: objects owned by other statics (templates in the resource cache) are freed
    // during exit, possibly after this function's statics would have been.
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

uint32_t Object::RegistryGeneration() const { return Reg().slots[slot_].generation; }

Object* Object::Resolve(uint32_t slot, uint32_t generation) {
    Registry& r = Reg();
    if (slot == 0 || slot >= r.slots.size()) return nullptr;
    const Slot& s = r.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

}  // namespace platform
