#pragma once
// Providers of a context root node that scene components hold by reference.
#include "platform/core/Component.h"

namespace flow {

class ITransformContextProvider {
public:
    virtual ~ITransformContextProvider() = default;
    virtual platform::SceneNode* Root() const = 0;
};

// The process-wide root: registers itself as Instance when created; Root defaults to its own node.
class GlobalTransformContextProvider : public platform::Component, public ITransformContextProvider {
public:
    static GlobalTransformContextProvider* Instance() { return _instance.Get(); }
    platform::SceneNode* Root() const override { return _root ? _root.Get() : &Node(); }
    void Awake() override { _instance = this; }
    void VisitFields(platform::FieldVisitor& v) override;

private:
    static inline platform::Ref<GlobalTransformContextProvider> _instance;
    platform::Ref<platform::SceneNode> _root;
};

// Forwards to GlobalTransformContextProvider::Instance() (null when there is none).
class GlobalTransformContextRouter : public platform::Component, public ITransformContextProvider {
public:
    platform::SceneNode* Root() const override {
        auto* global = GlobalTransformContextProvider::Instance();
        return global ? global->Root() : nullptr;
    }
};

// Its own node.
class LocalTransformContextProvider : public platform::Component, public ITransformContextProvider {
public:
    platform::SceneNode* Root() const override { return &Node(); }
};

}  // namespace flow
