#pragma once
// A data asset holding a recorded node hierarchy (TransformRecorder).
#include "framework/config/DataAsset.h"
#include "persistence/scene/TransformData.h"

namespace persistence {

class TransformDataContainer : public framework::DataAsset {
public:
    TransformNode ParentNode;

    void VisitFields(platform::FieldVisitor& v) override { v.Field("ParentNode", ParentNode); }
};

}  // namespace persistence
