#pragma once
// Records the trail of placements its node passes: when it first starts, and after every frame's
// updates whenever the node's local position is farther than _minDistance from the last recorded
// one. The trail (a list of TransformData) is its saved state; restoring it puts the node at the
// trail's last placement. Nothing trims the trail. Beside a SaveableTransform on one node, put the
// PathSaver first: both restore the node's placement and the later one wins, and the trail's last
// entry can lag the node by up to _minDistance.
#include <vector>

#include "persistence/scene/ISaveable.h"
#include "persistence/scene/TransformData.h"
#include "platform/core/Component.h"

namespace persistence {

class PathSaver : public platform::Component, public ISaveable {
public:
    // Appends the current local placement to the trail and makes it the last one.
    void CaptureIntermediateState();
    SaveValue CaptureState() override;
    void RestoreState(const SaveValue& state) override;

    const std::vector<TransformData>& SavedStates() const { return _savedStates; }

    void Start() override;
    void LateUpdate() override;
    void VisitFields(platform::FieldVisitor& v) override;

    float _minDistance = 1;

private:
    std::vector<TransformData> _savedStates;
    TransformData _lastData;
};

}  // namespace persistence
