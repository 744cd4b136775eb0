/*
 * Bridges the saved form and the node: CaptureState reads the placement into _lastData,
 * RestoreState parses one and applies it through SetState.
 */
#include "persistence/scene/SaveableTransform.h"

#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"

namespace persistence {

SaveValue SaveableTransform::CaptureState() {
    _lastData = TransformData(Node());
    return _lastData.ToSaveValue();
}

void SaveableTransform::RestoreState(const SaveValue& state) {
    std::optional<TransformData> data = TransformData::FromSaveValue(state);
    // Returning here leaves both the node and _lastData as they were.
    if (!data) {
        platform::Log::Warning("SaveableTransform: the saved state of " + Node().Name() + " is not a placement", this);
        return;
    }
    _lastData = *data;
    SetState(_lastData);
}

void SaveableTransform::SetState(const TransformData& data) { data.ApplyTo(Node()); }

}  // namespace persistence

SQUAD_REGISTER_COMPONENT(persistence::SaveableTransform);
