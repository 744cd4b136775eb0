#pragma once
// A component whose state a SaveableEntity on the same node saves and restores.
#include "persistence/SaveValue.h"

namespace persistence {

class ISaveable {
public:
    virtual ~ISaveable() = default;
    virtual SaveValue CaptureState() = 0;
    virtual void RestoreState(const SaveValue& state) = 0;
};

}  // namespace persistence
