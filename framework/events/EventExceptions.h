#pragma once
// Errors raised by the event module. Messages are fixed texts; tests compare them verbatim.
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>

#include "framework/config/Errors.h"

namespace framework {

class IEventBus;

// A required argument was empty (a null event, an empty handler or token). Names the argument.
class ArgumentNullException : public std::invalid_argument {
public:
    explicit ArgumentNullException(std::string paramName)
        : std::invalid_argument("Value cannot be empty: " + paramName), _paramName(std::move(paramName)) {}
    const std::string& ParamName() const { return _paramName; }

private:
    std::string _paramName;
};

// A handler changed the handler list of the key being invoked (added or removed a handler of the
// same key in the same store) while that list was being walked. The walk stops after that handler.
class CollectionModifiedException : public std::logic_error {
public:
    explicit CollectionModifiedException(std::string_view key)
        : std::logic_error("Collection was modified: the handlers of key \"" + std::string(key) +
                           "\" changed during their own invocation") {}
};

// An operation that a type declares but does not support: the framework's one error for that.
using NotImplementedException = NotImplementedError;

// An event proxy registered twice on one bus. Not raised by the bus itself; kept for code that
// registers proxies.
class AlreadyRegisteredException : public std::runtime_error {
public:
    AlreadyRegisteredException(std::string eventProxy, const IEventBus* eventBus)
        : std::runtime_error("Event proxy: " + eventProxy + " was already registered on this event bus"),
          _eventProxy(std::move(eventProxy)), _eventBus(eventBus) {}
    explicit AlreadyRegisteredException(const std::string& message, std::exception_ptr inner = nullptr)
        : std::runtime_error(message), _inner(std::move(inner)) {}

    const std::string& EventProxy() const { return _eventProxy; }
    const IEventBus* EventBus() const { return _eventBus; }
    const std::exception_ptr& InnerException() const { return _inner; }

private:
    std::string _eventProxy;
    const IEventBus* _eventBus = nullptr;
    std::exception_ptr _inner;
};

// A type that was expected to be registered is not. Not raised by the bus itself.
class TypeNotRegisteredException : public std::runtime_error {
public:
    explicit TypeNotRegisteredException(std::type_index nonRegisteredType)
        : std::runtime_error(std::string("Type is not registered: ") + nonRegisteredType.name()),
          _type(nonRegisteredType) {}
    explicit TypeNotRegisteredException(const std::string& message, std::exception_ptr inner = nullptr)
        : std::runtime_error(message), _inner(std::move(inner)) {}

    std::type_index NonRegisteredType() const { return _type; }
    const std::exception_ptr& InnerException() const { return _inner; }

private:
    std::type_index _type = typeid(void);
    std::exception_ptr _inner;
};

}  // namespace framework
