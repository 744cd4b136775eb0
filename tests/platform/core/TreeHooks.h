#pragma once
// A component whose callbacks count themselves and may run a one-shot action, and a check that
// a tree's activation flags and components agree with each other: the fixtures of the tests that
// change the tree from inside callbacks.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace tree_test {

struct Counts {
    int awakes = 0, enables = 0, starts = 0, disables = 0, destroys = 0;
    int fixedUpdates = 0, updates = 0, lateUpdates = 0;
};

class Hook : public platform::Component {
public:
    using Action = std::function<void(Hook&)>;
    explicit Hook(Counts& counts) : counts_(counts) {}

    // Each runs once, the first time its callback comes after it was set.
    Action onEnable, onStart, onDisable, onDestroy, onFixedUpdate, onUpdate, onLateUpdate;

    void Awake() override { ++counts_.awakes; }
    void OnEnable() override { ++counts_.enables; Run(onEnable); }
    void Start() override { ++counts_.starts; Run(onStart); }
    void OnDisable() override { ++counts_.disables; Run(onDisable); }
    void OnDestroy() override { ++counts_.destroys; Run(onDestroy); }
    void FixedUpdate() override { ++counts_.fixedUpdates; Run(onFixedUpdate); }
    void Update() override { ++counts_.updates; Run(onUpdate); }
    void LateUpdate() override { ++counts_.lateUpdates; Run(onLateUpdate); }

private:
    void Run(Action& action) {
        if (Action a = std::exchange(action, nullptr)) a(*this);
    }
    Counts& counts_;
};

// Hooks by name; their counts outlive the components.
class Hooks {
public:
    Hook* Add(platform::SceneNode& node, const std::string& name) {
        Counts& c = *counts_.emplace(name, std::make_unique<Counts>()).first->second;
        Hook* hook = node.AddComponent<Hook>(c);
        refs_[name] = hook;
        return hook;
    }
    const Counts& operator[](const std::string& name) const { return *counts_.at(name); }
    Hook* Get(const std::string& name) const { return refs_.at(name).Get(); }
    bool Freed(const std::string& name) const { return refs_.at(name).GetEvenIfDestroyed() == nullptr; }

    // Every hook's callbacks balance: enabled now iff one more OnEnable than OnDisable; a freed hook
    // got exactly one OnDestroy if it ever woke up, and its last OnEnable was matched.
    void ExpectBalanced() const {
        for (const auto& [name, counts] : counts_) {
            SCOPED_TRACE("hook " + name);
            const Counts& c = *counts;
            EXPECT_LE(c.awakes, 1);
            if (Freed(name)) {
                EXPECT_EQ(c.destroys, c.awakes);
                EXPECT_EQ(c.enables, c.disables);
            } else if (Hook* h = refs_.at(name).Get()) {  // a destroyed one is torn down at the end of the frame
                EXPECT_EQ(c.enables - c.disables, h->IsActiveAndEnabled() ? 1 : 0);
                EXPECT_EQ(c.destroys, 0);
            }
        }
    }

private:
    std::map<std::string, std::unique_ptr<Counts>> counts_;
    std::map<std::string, platform::Ref<Hook>> refs_;
};

// Below `node`: each node active in the hierarchy iff it and its parent are; each component live
// iff enabled on such a node.
inline void ExpectConsistent(const platform::SceneNode& node) {
    if (node.IsDestroyRequested()) return;
    bool expected = node.ActiveSelf() && (!node.Parent() || node.Parent()->ActiveInHierarchy());
    EXPECT_EQ(node.ActiveInHierarchy(), expected) << node.Path();
    for (const auto& c : node.Components()) {
        if (c->IsDestroyRequested()) continue;
        EXPECT_EQ(c->IsActiveAndEnabled(), c->Enabled() && node.ActiveInHierarchy()) << node.Path();
    }
    for (size_t i = 0; i < node.ChildCount(); ++i) ExpectConsistent(*node.GetChild(i));
}

inline void ExpectConsistent(const platform::Engine& engine) {
    for (platform::SceneNode* root : engine.AllRoots()) ExpectConsistent(*root);
}

}  // namespace tree_test
