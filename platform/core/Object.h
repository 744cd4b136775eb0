#pragma once
// Base of every scene object (nodes and components) and the handles that refer to them.
//
// Every live Object holds a slot in a process-wide registry; a slot's generation changes
// when its object is freed, so a Ref<T> made from an object can tell whether that object is
// still there without ever touching freed memory. Main thread only.
#include <cstdint>
#include <string>

#include "platform/core/Assert.h"

namespace platform {

class Object;

namespace object_detail {
// One slot of the object registry (Object.cpp). The registry publishes where its slots are so
// that handles resolve inline: Ref<T>::Get runs for nearly every handle use of every frame.
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
extern const Slot* g_slots;  // null until the first object is created
extern uint32_t g_slotCount;
}  // namespace object_detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Process-unique, never reused.
    int64_t InstanceId() const { return instanceId_; }
    virtual std::string Name() const = 0;

    // True once destruction was requested (the object is gone for gameplay purposes).
    bool IsDestroyRequested() const { return destroyRequested_; }

    uint32_t RegistrySlot() const { return slot_; }
    uint32_t RegistryGeneration() const { return object_detail::g_slots[slot_].generation; }

    // The live object in a slot of the given generation, or nullptr.
    static Object* Resolve(uint32_t slot, uint32_t generation) {
        // Slot 0 never holds an object, so a default handle resolves to nullptr here too.
        if (slot >= object_detail::g_slotCount) return nullptr;
        const object_detail::Slot& s = object_detail::g_slots[slot];
        return s.generation == generation ? s.object : nullptr;
    }

protected:
    bool destroyRequested_ = false;

private:
    int64_t instanceId_;
    uint32_t slot_;
};

// A handle to a node or component kept across frames. Reports false once the object has been
// destroyed (or its destruction requested), and never reaches freed memory.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {  // NOLINT: implicit by design, a handle is made wherever a pointer is at hand
        if (object) {
            slot_ = object->RegistrySlot();
            generation_ = object->RegistryGeneration();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // The object, or nullptr when it is gone or its destruction has been requested.
    T* Get() const {
        Object* o = Object::Resolve(slot_, generation_);
        return (o && !o->IsDestroyRequested()) ? static_cast<T*>(o) : nullptr;
    }
    // The object while it still exists in memory, even if its destruction is pending.
    T* GetEvenIfDestroyed() const { return static_cast<T*>(Object::Resolve(slot_, generation_)); }

    bool IsAlive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    // Dereferencing a handle whose object is gone (or going) is a misuse: test with IsAlive() or
    // use Get() first. With a handler that returns, operator-> yields nullptr.
    T* operator->() const {
        T* object = Get();
        SQUAD_ASSERT(object, "Ref: dereferenced a handle whose object is destroyed");
        return object;
    }
    T& operator*() const { return *operator->(); }
    bool operator==(const Ref& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }
    bool operator==(const T* o) const { return Get() == o; }
    void Reset() { slot_ = 0; generation_ = 0; }

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;  // 0 never names a live object
};

}  // namespace platform
