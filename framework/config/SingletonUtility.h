#pragma once
// Process-wide instances by type and the persistent container node "Singletons".
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "framework/config/TypeName.h"

#include "platform/core/SceneNode.h"

namespace framework {

class SingletonUtility {
public:
    static constexpr const char* RootSingletonName = "Singletons";

    // The root node "Singletons": an existing root of that name is found and reused, else one is
    // made; either way it is marked to survive scene changes. Main thread only.
    static platform::SceneNode& GetSingletonContainer();
    // The container's direct child of that name, made when missing.
    static platform::SceneNode& GetOrCreateSingletonChildObject(const std::string& childName);

    // The one T of the process: `creator` is called once per T, under a lock.
    template <class T> static T& GetInstance(const std::function<std::shared_ptr<T>()>& creator) {
        std::lock_guard lock(InstancesLock());
        auto& slot = Instances()[typeid(T)];
        if (!slot) slot = creator();
        return *std::static_pointer_cast<T>(slot);
    }

private:
    static std::mutex& InstancesLock();
    static std::unordered_map<std::type_index, std::shared_ptr<void>>& Instances();
};

// A plain lazily made singleton: Instance() makes a T on first use, then returns the same one.
template <class T>
class Singleton {
public:
    static T& Instance() {
        static T instance;
        return instance;
    }
};

// The marker of singleton classes. C++ cannot list marked types, so each concrete marked class
// (a subclass of a marked class included) registers where it is defined:
//     SQUAD_SINGLETON(AudioHub);
class SingletonAttribute {
public:
    // Simple names of the registered non-abstract classes, in registration order.
    static std::vector<std::string> GetListOfSingletonClassNames();
    static void Register(std::string simpleName, bool isAbstract);
};

namespace detail {
struct SingletonRegistrar {
    SingletonRegistrar(std::string name, bool isAbstract) { SingletonAttribute::Register(std::move(name), isAbstract); }
};
}  // namespace detail

}  // namespace framework

#define SQUAD_SINGLETON_CAT2(a, b) a##b
#define SQUAD_SINGLETON_CAT(a, b) SQUAD_SINGLETON_CAT2(a, b)
#define SQUAD_SINGLETON(T)                                                                            \
    static const ::framework::detail::SingletonRegistrar SQUAD_SINGLETON_CAT(squadSingleton_, __COUNTER__)( \
        ::framework::SimpleTypeName<T>(), std::is_abstract_v<T>)
