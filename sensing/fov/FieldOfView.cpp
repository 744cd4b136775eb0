/*
 * Keeps a list of the targets a node can see and draws its field of view as a fan-shaped mesh. The
 * two jobs run separately: a routine started in Awake refreshes the list after each delay, while
 * LateUpdate rebuilds the fan every time it runs. Both cast rays against the obstacle layer, the
 * search towards each candidate and the fan at evenly spaced angles. Where neighbouring fan rays
 * disagree, FindEdge narrows down the obstacle's edge so that the outline follows it closely.
 */
#include "sensing/fov/FieldOfView.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Physics.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace sensing {

using platform::Vec3;

namespace {

// Unsigned angle in degrees, with the guard for degenerate lengths.
float AngleBetween(Vec3 from, Vec3 to) {
    float lengths = from.Magnitude() * to.Magnitude();
    if (lengths < 1e-15f) return 0;
    // Rounding can push the cosine slightly past 1, for which acos would return NaN.
    float c = std::clamp(Vec3::Dot(from, to) / lengths, -1.0f, 1.0f);
    return std::acos(c) / platform::kDeg2Rad;
}

// Compares the squared distance, so the vectors count as equal when they are less than about
// 0.00001 apart.
bool SameVector(Vec3 a, Vec3 b) { return (a - b).SqrMagnitude() < 9.9999994e-11f; }

}  // namespace

void FieldOfView::Awake() {
    _viewMesh = std::make_shared<platform::Mesh>();
    _viewMesh->name = Node().Name() + " View Mesh";
    // The filter shares this mesh object, so later redraws change it in place without assigning it
    // again.
    if (auto* filter = _viewMeshFilter.Get()) filter->mesh = _viewMesh;
    StartRoutine(FindTargetsWithDealy(_findVisibleTargetsDelay));
}

void FieldOfView::LateUpdate() { DrawViewMesh(); }

platform::Routine FieldOfView::FindTargetsWithDealy(float delay) {
    while (true) {
        // Waiting comes first, so the list stays unfilled until one delay has passed. The delay
        // was copied when the routine started; changing the field later does not alter the running
        // loop.
        co_await platform::Wait::Seconds(delay);
        FindVisibleTargets();
    }
}

float FieldOfView::Heading() const { return Node().EulerAngles().y; }

Vec3 FieldOfView::DirFromAngle(float angleInDegrees, bool angleIsGlobal) const {
    if (!angleIsGlobal) angleInDegrees += Heading();
    float r = angleInDegrees * platform::kDeg2Rad;
    // Angle 0 points along +z and 90 along +x. The direction has length 1 and stays horizontal.
    return {std::sin(r), 0, std::cos(r)};
}

void FieldOfView::FindVisibleTargets() {
    _visibleTargets.clear();
    const Vec3 own = Node().Position();
    const Vec3 forward = Node().Forward();
    platform::Physics::OverlapSphere(own, _viewRadius, _inRadius, _targetLayer);
    for (platform::Collider* collider : _inRadius) {
        bool ignored = std::any_of(_ignoredColliders.begin(), _ignoredColliders.end(),
                                   [&](const platform::Ref<platform::Collider>& c) { return c.Get() == collider; });
        if (ignored) continue;
        platform::SceneNode& target = collider->Node();
        // The node's position is tested, not the collider's surface: a collider that reaches into
        // the radius is left out if its node's position is outside the angle or hidden.
        Vec3 toTarget = target.Position() - own;
        Vec3 dir = toTarget.Normalized();
        // Half the view angle lies on each side of forward: with 90 degrees, a target at 44 passes
        // and one at exactly 45 does not. The angle is measured in three dimensions, so a height
        // difference counts too.
        if (AngleBetween(forward, dir) >= _viewAngle * 0.5f) continue;
        float distance = toTarget.Magnitude();
        // The ray ends at the target's distance, so an obstacle behind the target does not hide
        // it.
        if (!platform::Physics::Raycast(own, dir, distance, _obstacleLayer)) _visibleTargets.emplace_back(&target);
    }
    _inRadius.clear();  // only its capacity is kept: no collider pointer outlives the search
}

ViewCastInfo FieldOfView::ViewCast(float globalAngle) const {
    Vec3 dir = DirFromAngle(globalAngle, true);
    Vec3 own = Node().Position();
    if (auto hit = platform::Physics::Raycast(own, dir, _viewRadius, _obstacleLayer))
        return {true, hit->point, hit->distance, globalAngle};
    // A miss still yields a point, at the full radius, so the fan has an outer vertex for each
    // ray.
    return {false, own + dir * _viewRadius, _viewRadius, globalAngle};
}

bool FieldOfView::SeeDifferentThings(const ViewCastInfo& a, const ViewCastInfo& b) const {
    // Two misses count as the same. Two hits differ only by distance: with a threshold of 0.5,
    // hits at 4.0 and 4.3 match, while 4.0 and 5.0 do not.
    return a.Hit != b.Hit || (a.Hit && b.Hit && std::fabs(a.Distance - b.Distance) > _edgeDstThreshold);
}

// Halves the angle between two differing rays again and again. Between 10 and 12 degrees it casts
// at 11: if that matches the first ray the range becomes 11 to 12, otherwise 10 to 11. The
// returned points are the last ones found on each side, and a side that no cast landed on stays
// the zero vector.
EdgeInfo FieldOfView::FindEdge(const ViewCastInfo& minViewCast, const ViewCastInfo& maxViewCast) const {
    float minAngle = minViewCast.Angle;
    float maxAngle = maxViewCast.Angle;
    Vec3 minPoint{}, maxPoint{};
    for (int i = 1; static_cast<float>(i - 1) < _edgeResolveIterations; ++i) {
        float angle = (minAngle + maxAngle) / 2;
        ViewCastInfo cast = ViewCast(angle);
        if (!SeeDifferentThings(minViewCast, cast)) {
            minAngle = angle;
            minPoint = cast.Point;
        } else {
            maxAngle = angle;
            maxPoint = cast.Point;
        }
    }
    return {minPoint, maxPoint};
}

int FieldOfView::StepCount() const {
    float rounded = std::nearbyint(_viewAngle * _meshResolution);  // default rounding: halves to even
    // Written as a negation so that NaN also ends up as 1; at least one step is needed because the
    // caller divides by the count. The cap below keeps the conversion to int in range.
    if (!(rounded >= 1.0f)) return 1;
    return static_cast<int>(std::min(rounded, 1.0e6f));
}

void FieldOfView::DrawViewMesh() {
    if (!_viewMesh) return;
    // A mesh slot wired after creation gets the fan too.
    if (auto* filter = _viewMeshFilter.Get(); filter && filter->mesh != _viewMesh) filter->mesh = _viewMesh;
    const int stepCount = StepCount();
    // A view of 90 degrees in 9 steps gives 10 degrees a step and 10 rays, from 45 degrees left of
    // the heading's value to 45 beyond it, as the loop includes both ends.
    const float stepAngle = _viewAngle / static_cast<float>(stepCount);
    const float start = Heading() - _viewAngle / 2;

    std::vector<Vec3> points;
    points.reserve(static_cast<size_t>(stepCount) + 8);
    ViewCastInfo previous;
    for (int i = 0; i <= stepCount; ++i) {
        ViewCastInfo cast = ViewCast(start + stepAngle * static_cast<float>(i));
        // The first ray has no predecessor to compare with. Edge points go in before the current
        // ray's point, which keeps the outline in angular order.
        if (i > 0 && SeeDifferentThings(previous, cast)) {
            EdgeInfo edge = FindEdge(previous, cast);
            // A zero vector marks a side FindEdge found no point for, so it is left out.
            if (!SameVector(edge.PointA, Vec3{})) points.push_back(edge.PointA);
            if (!SameVector(edge.PointB, Vec3{})) points.push_back(edge.PointB);
        }
        points.push_back(cast.Point);
        previous = cast;
    }

    // Vertex 0 is the fan's tip at the node's own origin, and the world points follow in local
    // space. Ten points give 11 vertices and 9 triangles: (0, 1, 2), (0, 2, 3) and so on.
    std::vector<Vec3> vertices(points.size() + 1);
    std::vector<uint32_t> triangles;
    triangles.reserve(points.size() > 1 ? (points.size() - 1) * 3 : 0);
    vertices[0] = Vec3{};
    for (size_t k = 0; k < points.size(); ++k) vertices[k + 1] = Node().InverseTransformPoint(points[k]);
    for (size_t k = 0; k + 1 < points.size(); ++k) {
        triangles.push_back(0);
        triangles.push_back(static_cast<uint32_t>(k + 1));
        triangles.push_back(static_cast<uint32_t>(k + 2));
    }
    // The old contents go first because the point count varies between redraws, and old indices
    // could exceed the new vertices. Normals come last, as they depend on both arrays.
    _viewMesh->Clear();
    _viewMesh->SetVertices(std::move(vertices));
    _viewMesh->SetTriangles(std::move(triangles));
    _viewMesh->RecalculateNormals();
}

// The visible targets and the search buffer are not listed, since each search rebuilds them.
void FieldOfView::VisitFields(platform::FieldVisitor& v) {
    v.Field("_viewRadius", _viewRadius);
    v.Field("_viewAngle", _viewAngle);
    v.Field("_targetLayer", _targetLayer);
    v.Field("_obstacleLayer", _obstacleLayer);
    v.Field("_meshResolution", _meshResolution);
    v.Field("_viewMeshFilter", _viewMeshFilter);
    v.Field("_ignoredColliders", _ignoredColliders);
    v.Field("_edgeDstThreshold", _edgeDstThreshold);
    v.Field("_edgeResolveIterations", _edgeResolveIterations);
    v.Field("_findVisibleTargetsDelay", _findVisibleTargetsDelay);
}

SQUAD_REGISTER_COMPONENT(FieldOfView);

}  // namespace sensing
