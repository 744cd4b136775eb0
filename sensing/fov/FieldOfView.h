#pragma once
// A vision sensor: a horizontal cone of `_viewRadius` and `_viewAngle` in front of the node.
// After every frame's updates it rebuilds a flat fan mesh of the part of the cone that obstacles
// leave open, refining the outline where neighbouring rays see different surfaces; every
// `_findVisibleTargetsDelay` seconds of game time it lists the targets inside the cone that a
// straight line reaches without crossing an obstacle.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/physics/Collider.h"
#include "platform/render/Mesh.h"
#include "sensing/fov/ViewCastInfo.h"

namespace sensing {

class FieldOfView : public platform::Component {
public:
    float ViewRadius() const { return _viewRadius; }
    float ViewAngle() const { return _viewAngle; }
    const std::vector<platform::Ref<platform::SceneNode>>& VisibleTargets() const { return _visibleTargets; }
    const std::shared_ptr<platform::Mesh>& ViewMesh() const { return _viewMesh; }

    void FindVisibleTargets();
    void DrawViewMesh();
    platform::Routine FindTargetsWithDealy(float delay);
    platform::Vec3 DirFromAngle(float angleInDegrees, bool angleIsGlobal) const;

    ViewCastInfo ViewCast(float globalAngle) const;
    EdgeInfo FindEdge(const ViewCastInfo& minViewCast, const ViewCastInfo& maxViewCast) const;
    // The number of fan steps for the current settings: the rounded product of angle and
    // resolution (halves to even), at least 1 so that the fan always has a valid shape.
    int StepCount() const;

    void Awake() override;
    void LateUpdate() override;
    void VisitFields(platform::FieldVisitor& v) override;

    // ---- settings ----
    float _viewRadius = 10.0f;
    float _viewAngle = 90.0f;  // degrees, full opening
    uint32_t _targetLayer = 0;
    uint32_t _obstacleLayer = 0;
    float _meshResolution = 5.0f;  // rays per degree
    platform::Ref<platform::MeshFilter> _viewMeshFilter;
    std::vector<platform::Ref<platform::Collider>> _ignoredColliders;
    float _edgeDstThreshold = 0.5f;
    float _edgeResolveIterations = 4.0f;
    float _findVisibleTargetsDelay = 0.25f;  // seconds

private:
    bool SeeDifferentThings(const ViewCastInfo& a, const ViewCastInfo& b) const;
    float Heading() const;

    std::vector<platform::Ref<platform::SceneNode>> _visibleTargets;
    std::vector<platform::Collider*> _inRadius;  // kept between searches: no allocation per search
    std::shared_ptr<platform::Mesh> _viewMesh;
};

}  // namespace sensing
