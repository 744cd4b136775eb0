#pragma once
// A plain-object singleton restored through the save facade: Instance() loads, once, the object
// saved as JSON under the simple name of T (nullptr when nothing is saved).
//
//     class Progress : public framework::SerializableSingleton<Progress> { ... VisitFields ... };
//
// RegisterInternal(instance) stores an instance and calls Save(instance), which writes nothing:
// whether registering should also save is left to the subclass (override Save). Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/config/TypeName.h"
#include "persistence/SaveManager.h"

namespace framework {

template <class T>
class SerializableSingleton {
public:
    virtual ~SerializableSingleton() = default;

    static std::shared_ptr<T> Instance() {
        if (!_internalInstance) _internalInstance = persistence::SaveManager::Load<std::shared_ptr<T>>(ClassName(), nullptr);
        return _internalInstance;
    }

    // Raised by InvokeRegistrationCallback, in order.
    static inline std::vector<std::function<void(const std::shared_ptr<T>&)>> Registered;

    void RegisterInternal(std::shared_ptr<T> instance) {
        _internalInstance = instance;
        Save(instance);
    }
    void InvokeRegistrationCallback(const std::shared_ptr<T>& instance) {
        auto handlers = Registered;
        for (auto& h : handlers)
            if (h) h(instance);
    }

protected:
    virtual void Save(const std::shared_ptr<T>& instance) { (void)instance; }
    static const std::string& ClassName() { return SimpleTypeName<T>(); }

private:
    static inline std::shared_ptr<T> _internalInstance;
};

}  // namespace framework
