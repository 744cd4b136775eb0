#pragma once
// Records the local placements of its node's whole hierarchy into a TransformDataContainer and
// applies them again. Loading expects at least as many direct children, at every level, as the
// record holds, and places children before their parent.
#include "persistence/scene/TransformDataContainer.h"
#include "platform/core/Component.h"
#include "platform/reflect/AssetRef.h"

namespace persistence {

class TransformRecorder : public platform::Component {
public:
    void RecordTransforms();
    void LoadTransforms();

    void VisitFields(platform::FieldVisitor& v) override;

    platform::AssetRef<TransformDataContainer> _container;  // set in the scene
};

}  // namespace persistence
