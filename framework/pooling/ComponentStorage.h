#pragma once
// A look-up from a scene node to the component of a given type registered for it, faster than a
// search of the node's components and usable for objects of any owner (the pools register the
// copies they hand out and their beacons here). The first registration for a node wins while that
// component lives. Entries stay until removed; the storage belongs to the current engine.
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <memory_resource>
#include <typeindex>
#include <unordered_map>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/SceneNode.h"

namespace framework {

class ComponentSaverBase {
public:
    virtual ~ComponentSaverBase() = default;
};

// The components of type T by the instance number of their node.
template <class T>
class ComponentSaver final : public ComponentSaverBase {
public:
    std::pmr::unsynchronized_pool_resource memory;  // entries reuse freed nodes
    std::pmr::unordered_map<int64_t, platform::Ref<T>> components{&memory};
};

class ComponentStorageState final : public platform::EngineService {
public:
    explicit ComponentStorageState(platform::Engine&) {}
    std::map<std::type_index, std::unique_ptr<ComponentSaverBase>> storage;
};

class ComponentStorage {
public:
    // Registers `element` for its node unless a live component of type T is registered there.
    template <class T>
    static void Add(T& element) {
        auto& components = Saver<T>(true)->components;
        auto [it, added] = components.try_emplace(element.Node().InstanceId(), &element);
        if (!added && !it->second.IsAlive()) it->second = &element;
    }

    // The component of type T registered for the node, or null (none, or it is destroyed).
    template <class T>
    static T* GetElement(int64_t nodeId) {
        ComponentSaver<T>* saver = Saver<T>(false);
        if (!saver) return nullptr;
        auto it = saver->components.find(nodeId);
        return it == saver->components.end() ? nullptr : it->second.Get();
    }
    template <class T>
    static T* GetElement(const platform::SceneNode& node) { return GetElement<T>(node.InstanceId()); }
    template <class T>
    static T* GetElement(const platform::Component& component) { return GetElement<T>(component.Node().InstanceId()); }

    // Forgets the entry of type T for the node, if any.
    template <class T>
    static void Remove(int64_t nodeId) {
        if (ComponentSaver<T>* saver = Saver<T>(false)) saver->components.erase(nodeId);
    }
    template <class T>
    static void Remove(const platform::SceneNode& node) { Remove<T>(node.InstanceId()); }
    template <class T>
    static void Remove(const platform::Component& component) { Remove<T>(component.Node().InstanceId()); }

private:
    template <class T>
    static ComponentSaver<T>* Saver(bool create) {
        auto& storage = platform::Engine::Current().Service<ComponentStorageState>().storage;
        auto it = storage.find(typeid(T));
        if (it == storage.end()) {
            if (!create) return nullptr;
            it = storage.emplace(typeid(T), std::make_unique<ComponentSaver<T>>()).first;
        }
        return static_cast<ComponentSaver<T>*>(it->second.get());
    }
};

}  // namespace framework
