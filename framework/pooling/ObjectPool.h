#pragma once
// One pool of copies of one template component: the component T on a template node (a node of a
// loaded content template or any live node), copied with that node's subtree.
//
// Copies are free (on the free stack, under the pool's parent) or handed out. Get hands out the
// copy returned last (last in, first out) or makes a new one when none is free, so a pool can
// hand out more copies than it made up front. The pool never activates, deactivates or resets a
// copy and never destroys one: that is the business of the code that takes it.
//
// Copies are kept through handles: a copy destroyed by someone else is dropped from the pool the
// next time the pool meets it, and never handed out again. When the pool's parent is gone (its
// scene unloaded), copies are made and kept as roots of the active scene.
//
// Once the pool holds as many copies as it is asked for, taking and returning allocates nothing.
// Main thread only.
#include <algorithm>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "framework/events/EventExceptions.h"
#include "framework/pooling/BasePool.h"
#include "framework/pooling/PoolErrors.h"
#include "platform/content/Template.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneNode.h"

namespace framework {

template <class T>
class ObjectPool final : public BasePool {
    static_assert(std::is_base_of_v<platform::Component, T>, "pools serve components");

public:
    using PerObjectCreated = std::function<void(T&)>;

    ObjectPool() : BasePool(typeid(T)) {}

    // Keeps the arguments and makes `count` free copies of `pooledObject` under `parent` (a root
    // of the active scene when null), each passed to `perObjectCreated` when set.
    // A null pooledObject throws ArgumentNullException.
    void Initialize(platform::SceneNode* parent, int count, T* pooledObject, PerObjectCreated perObjectCreated = {}) {
        if (!pooledObject) throw ArgumentNullException("pooledObject");
        _template.reset();
        Keep(parent, count, *pooledObject, std::move(perObjectCreated));
    }
    // The same with a content template whose root holds T; copies take the template's authored
    // active flag. A template without T on its root throws PoolError.
    void Initialize(platform::SceneNode* parent, int count, std::shared_ptr<const platform::Template> pooledTemplate,
                    PerObjectCreated perObjectCreated = {}) {
        if (!pooledTemplate) throw ArgumentNullException("pooledTemplate");
        T* onRoot = pooledTemplate->Root().template GetComponent<T>();
        if (!onRoot) throw PoolError("The template " + pooledTemplate->Name() + " has no pooled component on its root");
        _template = std::move(pooledTemplate);
        Keep(parent, count, *onRoot, std::move(perObjectCreated));
    }

    // The copy returned last, or a new copy under the pool's parent when none is free.
    // Throws PoolError when a copy must be made and the template is gone.
    T& Get() {
        T* copy = nullptr;
        while (!copy && !_inPool.empty()) {
            copy = _inPool.back().Get();
            _inPool.pop_back();
        }
        if (!copy) copy = &MakeCopy();
        if (_inGame.size() == _inGame.capacity()) DropDestroyed(_inGame);
        _inGame.push_back(copy);
        return *copy;
    }

    // Takes back a copy this pool handed out: under the pool's parent, onto the free stack.
    // Anything else (a copy already returned, an object of another pool, null) changes nothing;
    // a copy being destroyed is only forgotten.
    void Return(T* value) {
        if (!value) return;
        auto it = std::find(_inGame.begin(), _inGame.end(), platform::Ref<T>(value));
        if (it == _inGame.end()) return;
        *it = _inGame.back();
        _inGame.pop_back();
        if (value->IsDestroyRequested()) return;
        value->Node().SetParent(_parent.Get());
        if (_inPool.size() == _inPool.capacity()) DropDestroyed(_inPool);
        _inPool.push_back(value);
    }

    // ---- inspection ----
    // Free copies and handed-out copies, counting those destroyed since the pool last met them.
    size_t FreeCount() const { return _inPool.size(); }
    size_t HandedOutCount() const { return _inGame.size(); }
    // The number of copies made up front.
    int Count() const { return _count; }
    platform::SceneNode* Parent() const { return _parent.Get(); }
    // Whether `value` is handed out by this pool right now.
    bool IsHandedOut(const T* value) const {
        return value && std::find(_inGame.begin(), _inGame.end(), platform::Ref<T>(const_cast<T*>(value))) != _inGame.end();
    }

private:
    void Keep(platform::SceneNode* parent, int count, T& pooledObject, PerObjectCreated perObjectCreated) {
        _parent = parent;
        _count = count;
        _pooledObject = &pooledObject;
        _perObjectCreated = std::move(perObjectCreated);
        const auto& components = pooledObject.Node().Components();
        _componentIndex = 0;
        while (components[_componentIndex].get() != &pooledObject) ++_componentIndex;
        _inPool.reserve(static_cast<size_t>(std::max(count, 1)));
        _inGame.reserve(static_cast<size_t>(std::max(count, 1)));
        for (int i = 0; i < count; ++i) _inPool.push_back(&MakeCopy());
    }

    T& MakeCopy() {
        platform::SceneNode* parent = _parent.Get();
        platform::SceneNode* node = nullptr;
        if (_template) {
            node = platform::Instantiate(*_template, parent);
        } else {
            T* source = _pooledObject.Get();
            if (!source) throw PoolError("The template of the pool is destroyed: no copy can be made");
            node = platform::Instantiate(source->Node(), parent);
        }
        // A copy holds the template's components in the template's order.
        T& copy = dynamic_cast<T&>(*node->Components()[_componentIndex]);
        if (_perObjectCreated) _perObjectCreated(copy);
        return copy;
    }

    static void DropDestroyed(std::vector<platform::Ref<T>>& copies) {
        std::erase_if(copies, [](const platform::Ref<T>& copy) { return !copy.IsAlive(); });
    }

    platform::Ref<platform::SceneNode> _parent;
    int _count = 0;
    platform::Ref<T> _pooledObject;
    std::vector<platform::Ref<T>> _inGame;
    std::vector<platform::Ref<T>> _inPool;
    PerObjectCreated _perObjectCreated;
    std::shared_ptr<const platform::Template> _template;  // keeps a content template's prototype alive
    size_t _componentIndex = 0;
};

}  // namespace framework
