#pragma once
// Saves and restores the local placement of its node (a TransformData).
#include "persistence/scene/ISaveable.h"
#include "persistence/scene/TransformData.h"
#include "platform/core/Component.h"

namespace persistence {

class SaveableTransform : public platform::Component, public ISaveable {
public:
    // The last captured or restored placement.
    const TransformData& LastData() const { return _lastData; }

    SaveValue CaptureState() override;
    // Takes a TransformData, keeps it as LastData and applies it; anything else is ignored.
    void RestoreState(const SaveValue& state) override;
    // Applies the placement to the node as its local position, rotation and scale.
    void SetState(const TransformData& data);

private:
    TransformData _lastData;
};

}  // namespace persistence
