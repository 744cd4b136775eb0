/*
 * Samples the node's local placement and keeps the samples as the state to be saved. Start and
 * LateUpdate append through CaptureIntermediateState, which keeps _lastData equal to the newest
 * entry. RestoreState rebuilds both from a saved list and then moves the node.
 */
#include "persistence/scene/PathSaver.h"

#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/reflect/TypeRegistry.h"

namespace persistence {

void PathSaver::Start() {
    _savedStates.clear();
    CaptureIntermediateState();
}

void PathSaver::LateUpdate() {
    // Only position counts and the test is strict: with _minDistance 1 and the last sample at x =
    // 0, x = 1 adds nothing and x = 1.5 does.
    if (platform::Vec3::Distance(Node().LocalPosition(), _lastData.LocalPosition) > _minDistance) CaptureIntermediateState();
}

void PathSaver::CaptureIntermediateState() {
    _lastData = TransformData(Node());
    _savedStates.push_back(_lastData);
}

SaveValue PathSaver::CaptureState() {
    SaveList trail;
    trail.reserve(_savedStates.size());
    for (const TransformData& data : _savedStates) trail.push_back(data.ToSaveValue());
    return trail;
}

void PathSaver::RestoreState(const SaveValue& state) {
    const SaveList* trail = state.As<SaveList>();
    _savedStates.clear();
    if (!trail) {
        _lastData = TransformData();
        return;
    }
    for (const SaveValue& entry : *trail) {
        std::optional<TransformData> data = TransformData::FromSaveValue(entry);
        if (!data) {
            platform::Log::Warning("PathSaver: a saved placement of " + Node().Name() + " is damaged; skipped", this);
            continue;
        }
        _savedStates.push_back(*data);
    }
    // Measuring goes on from the placement applied below, so the next LateUpdate does not record
    // it again.
    _lastData = _savedStates.empty() ? TransformData() : _savedStates.back();
    if (!_savedStates.empty()) _lastData.ApplyTo(Node());
}

void PathSaver::VisitFields(platform::FieldVisitor& v) { v.Field("_minDistance", _minDistance); }

}  // namespace persistence

SQUAD_REGISTER_COMPONENT(persistence::PathSaver);
