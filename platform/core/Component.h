#pragma once
// Components: behaviour attached to a SceneNode. See platform/core/Lifecycle.h for the order in
// which the engine calls the virtual callbacks below.
#include <cstdint>
#include <string>
#include <type_traits>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {

class SceneNode;
class Collider;
struct Collision;
class FieldVisitor;

// Which per-frame callbacks a component type overrides; the engine only calls those.
enum CallbackBits : uint8_t {
    kCallsFixedUpdate = 1,
    kCallsUpdate = 2,
    kCallsLateUpdate = 4,
    kCallsTriggerStay = 8,     // the physics world skips "stay" notifications a type does not handle
    kCallsCollisionStay = 16,
    kCallsAll = 31
};

class Component : public Object {
public:
    ~Component() override;

    SceneNode& Node() const { return *node_; }
    std::string Name() const override;

    // The reflected type name used by content files; defaults to the C++ name registered for it.
    virtual std::string_view TypeName() const;
    // Declares the component's fields once (content loading, template copies, dumps).
    virtual void VisitFields(FieldVisitor&) {}

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on a node active in the hierarchy, awake and not being destroyed.
    bool IsActiveAndEnabled() const { return live_ && !destroyRequested_; }
    bool HasStarted() const { return started_; }

    // Set by SceneNode::AddComponent<T> and by type registries that know the concrete type.
    template <class T> static constexpr uint8_t CallbackMaskOf();
    void SetCallbackMask(uint8_t mask);
    uint8_t CallbackMask() const { return callbacks_; }

    // Requests destruction at the end of the frame; callbacks stop at once.
    void Destroy();

    // Timed routines hosted by this component. A routine runs synchronously up to its first wait.
    // Routines stop when this component is destroyed or its node deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // Convenience lookups on the owning node.
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    bool CompareTag(std::string_view tag) const;

    // ---- callbacks ----
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Physics notifications, delivered after each physics step to both sides.
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    // Pointer presses on this node's collider (a ray from the main camera through the pointer).
    virtual void OnMouseDown() {}
    virtual void OnMouseUp() {}
    virtual void OnMouseDrag() {}

protected:
    Component() = default;

private:
    friend class SceneNode;
    friend class Engine;

    void RefreshLive();  // recomputes live_ and fires OnEnable/OnDisable on change

    SceneNode* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;
    bool startQueued_ = false;
    uint8_t callbacks_ = kCallsAll;
};

template <class T>
constexpr uint8_t Component::CallbackMaskOf() {
    uint8_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>) mask |= kCallsFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>) mask |= kCallsUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>) mask |= kCallsLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), decltype(&Component::OnTriggerStay)>) mask |= kCallsTriggerStay;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionStay), decltype(&Component::OnCollisionStay)>)
        mask |= kCallsCollisionStay;
    return mask;
}

}  // namespace platform

#include "platform/core/SceneNode.h"

namespace platform {

template <class T> T* Component::GetComponent() const { return node_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return node_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return node_->GetComponentInParent<T>(); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return node_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace platform
