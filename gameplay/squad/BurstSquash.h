#pragma once
// The moment before a unit bursts, on its destruction effect: a blob of the unit's body squashes
// flat onto the ground over `_duration` seconds of game time (wider, lower, its bottom kept on the
// ground), then vanishes and the node's particle effects play. The effect's particle effects are
// authored with playOnAwake off; the unit itself is gone already, so play does not wait for it.
// A pooled effect squashes again each time it is taken (enabled).
#include "platform/core/Component.h"
#include "platform/math/Vector.h"
#include "platform/render/MeshRenderer.h"

namespace gameplay {

class BurstSquash : public platform::Component {
public:
    platform::Ref<platform::MeshRenderer> _blob;
    float _duration = 0.1f;
    platform::Vec3 _squashed{1.4f, 0.45f, 1.4f};  // the blob's size at the end, as factors of its authored size
    float _groundY = -0.5f;                        // the ground, in the node's space (the effect floats above it)

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    // Whether the squash still runs (the particles have not started yet).
    bool Pending() const { return !_burst; }
    void VisitFields(platform::FieldVisitor& v) override;

private:
    void Burst();
    void CaptureBlob();

    float _elapsed = 0;
    bool _burst = false;
    platform::Vec3 _size{1, 1, 1};
    platform::Vec3 _center{};
    bool _captured = false;
};

}  // namespace gameplay
