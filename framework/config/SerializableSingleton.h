#pragma once
// A plain-object singleton restored through the save facade: Instance() loads, once, the object
// saved as JSON under the simple name of T (nullptr when nothing is saved). The saved text comes
// through SingletonStore, where the save facade installs its reader.
//
//     class Progress : public framework::SerializableSingleton<Progress> { ... VisitFields ... };
//
// RegisterInternal(instance) stores an instance and calls Save(instance), which writes nothing:
// whether registering should also save is left to the subclass (override Save). Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/config/SingletonStore.h"
#include "framework/config/TypeName.h"
#include "platform/reflect/Json.h"

namespace framework {

template <class T>
class SerializableSingleton {
public:
    virtual ~SerializableSingleton() = default;

    static std::shared_ptr<T> Instance() {
        if (!_internalInstance) {
            std::string text = SingletonStore::ReadRecord(ClassName());
            if (!text.empty() && text != "null") {
                auto restored = std::make_shared<T>();
                platform::json::Read(text, *restored, ClassName());
                _internalInstance = std::move(restored);
            }
        }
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
