#pragma once
// A persistent, otherwise empty host for timed routines of objects that have no host of their
// own (the popup-flow graph runs its routines here). The app makes it once at start-up, before
// the first scene loads, with CreateAtStartup(): a node "Mono Dispatcher" that survives scene
// changes.
#include "platform/core/Component.h"

namespace framework {

class RuntimeDispatcher final : public platform::Component {
public:
    static constexpr const char* NodeName = "Mono Dispatcher";

    // Makes the node and the component on the current engine; returns the component.
    static RuntimeDispatcher& CreateAtStartup();
    // The last one made, or nullptr (none made, or destroyed).
    static RuntimeDispatcher* Instance() { return _instance.Get(); }

    void Awake() override { _instance = this; }

private:
    static inline platform::Ref<RuntimeDispatcher> _instance;
};

}  // namespace framework
