#pragma once
// A one-way, lazily produced sequence of saved keys. Each step asks the producer for the next
// key, so keys added while walking can still be reached. Resetting a walk is not supported
// (NotSupportedError): start a new one with a new GetAllKeys() call.
//
//     for (const std::string& key : service.GetAllKeys()) ...
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/config/Errors.h"

namespace persistence {

class KeyEnumerator {
public:
    using Producer = std::function<std::optional<std::string>()>;
    explicit KeyEnumerator(Producer next) : _next(std::move(next)) {}

    bool MoveNext() {
        _current = _next ? _next() : std::nullopt;
        return _current.has_value();
    }
    const std::string& Current() const { return *_current; }
    [[noreturn]] void Reset() { throw framework::NotSupportedError("A key walk cannot be reset"); }

    struct Sentinel {};
    class Iterator {
    public:
        explicit Iterator(KeyEnumerator* e) : _e(e) {}
        const std::string& operator*() const { return _e->Current(); }
        Iterator& operator++() {
            _done = !_e->MoveNext();
            return *this;
        }
        bool operator==(Sentinel) const { return _done; }
    private:
        friend class KeyEnumerator;
        KeyEnumerator* _e;
        bool _done = false;
    };
    Iterator begin() {
        Iterator it(this);
        it._done = !MoveNext();
        return it;
    }
    Sentinel end() const { return {}; }

    // Drains the rest of the walk.
    std::vector<std::string> ToVector() {
        std::vector<std::string> out;
        while (MoveNext()) out.push_back(Current());
        return out;
    }

private:
    Producer _next;
    std::optional<std::string> _current;
};

}  // namespace persistence
