#pragma once
// The registry of pools by text key, and the record of which pool each object handed out by
// PoolHandler::Get came from. The registry belongs to the current engine and lives as long as it;
// pool keys are never released, so a second AddPool under a used key fails even after the owner
// of the first pool is gone.
//
// Errors reach the caller: PoolError "ERROR, KEY SETTED, POOLED CREATE BREAK" (a used key),
// PoolError "Pool key not found" (Get with a key that has no pool), KeyNotFoundError (Return of
// an object Get never handed out, or with a key that has no pool), PoolError for a pool asked for
// a type it does not serve. Main thread only.
#include <map>
#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <unordered_map>

#include "framework/config/TypeName.h"
#include "framework/events/EventExceptions.h"
#include "framework/pooling/BasePool.h"
#include "framework/pooling/ObjectPool.h"
#include "framework/pooling/PoolErrors.h"
#include "platform/core/Engine.h"

namespace framework {

// The registry's state in its engine.
class PoolHandlerState final : public platform::EngineService {
public:
    explicit PoolHandlerState(platform::Engine&) {}

    std::map<std::string, std::unique_ptr<BasePool>, std::less<>> pools;
    // Records reuse freed nodes, so handing out and taking back allocates nothing once warm.
    std::pmr::unsynchronized_pool_resource recordMemory;
    std::pmr::unordered_map<int64_t, BasePool*> inGame{&recordMemory};
};

class PoolHandler {
public:
    // A new pool of `count` copies of `pooledObject` under `parent`, kept under `poolKey`.
    template <class T>
    static ObjectPool<T>& AddPool(T* pooledObject, std::string_view poolKey, int count, platform::SceneNode* parent) {
        return Store<T>(poolKey, [&](ObjectPool<T>& pool) { pool.Initialize(parent, count, pooledObject); });
    }
    // The same for a content template whose root holds T.
    template <class T>
    static ObjectPool<T>& AddPool(std::shared_ptr<const platform::Template> pooledTemplate, std::string_view poolKey,
                                  int count, platform::SceneNode* parent) {
        return Store<T>(poolKey, [&](ObjectPool<T>& pool) { pool.Initialize(parent, count, std::move(pooledTemplate)); });
    }

    // A copy from the pool under `key`, recorded so that Return(value) finds its pool.
    template <class T>
    static T& Get(std::string_view key) {
        PoolHandlerState& state = State();
        auto it = state.pools.find(key);
        if (it == state.pools.end()) throw PoolError("Pool key not found");
        T& copy = Typed<T>(*it->second, key).Get();
        state.inGame.insert_or_assign(copy.Node().InstanceId(), it->second.get());
        return copy;
    }

    // Returns `element` to the pool under `key` and forgets where it came from.
    template <class T>
    static void Return(std::string_view key, T* element) {
        if (!element) throw ArgumentNullException("element");
        PoolHandlerState& state = State();
        auto it = state.pools.find(key);
        if (it == state.pools.end()) throw KeyNotFoundError("Pool key not found: " + std::string(key));
        ObjectPool<T>& pool = Typed<T>(*it->second, key);
        state.inGame.erase(element->Node().InstanceId());
        pool.Return(element);
    }

    // Returns `value` to the pool that Get took it from.
    template <class T>
    static void Return(T* value) {
        if (!value) throw ArgumentNullException("value");
        PoolHandlerState& state = State();
        auto it = state.inGame.find(value->Node().InstanceId());
        if (it == state.inGame.end())
            throw KeyNotFoundError("The object " + value->Node().Name() + " was not handed out by a pool");
        BasePool* pool = it->second;
        if (pool->BaseType != typeid(T))
            throw PoolError("The object " + value->Node().Name() + " came from a pool of " + SimpleTypeName(pool->BaseType) +
                            ", not of " + SimpleTypeName<T>());
        state.inGame.erase(it);
        static_cast<ObjectPool<T>*>(pool)->Return(value);
    }

    // ---- inspection ----
    static bool HasPool(std::string_view key) { return State().pools.contains(key); }
    // The pool under `key`, or null when none (or it serves another type).
    template <class T>
    static ObjectPool<T>* Find(std::string_view key) {
        PoolHandlerState& state = State();
        auto it = state.pools.find(key);
        if (it == state.pools.end() || it->second->BaseType != typeid(T)) return nullptr;
        return static_cast<ObjectPool<T>*>(it->second.get());
    }
    // Whether `node` is recorded as handed out by Get.
    static bool IsHandedOut(const platform::SceneNode& node) { return State().inGame.contains(node.InstanceId()); }

private:
    static PoolHandlerState& State() { return platform::Engine::Current().Service<PoolHandlerState>(); }

    template <class T, class Init>
    static ObjectPool<T>& Store(std::string_view poolKey, Init&& initialize) {
        PoolHandlerState& state = State();
        if (state.pools.contains(poolKey)) throw PoolError("ERROR, KEY SETTED, POOLED CREATE BREAK");
        auto pool = std::make_unique<ObjectPool<T>>();
        initialize(*pool);
        ObjectPool<T>& stored = *pool;
        state.pools.emplace(std::string(poolKey), std::move(pool));
        return stored;
    }

    template <class T>
    static ObjectPool<T>& Typed(BasePool& pool, std::string_view key) {
        if (pool.BaseType != typeid(T))
            throw PoolError("The pool " + std::string(key) + " serves " + SimpleTypeName(pool.BaseType) + ", not " +
                            SimpleTypeName<T>());
        return static_cast<ObjectPool<T>&>(pool);
    }
};

}  // namespace framework
