/*
 * Squashes a blob mesh for a short time, then hides it and plays the node's particle effects.
 * OnEnable rewinds the run, Update advances it by the frame time and Burst ends it. The blob's
 * size and centre are captured before the squash writes to them, because each frame scales from
 * the captured values and not from the last frame's result.
 */
#include "gameplay/squad/BurstSquash.h"

#include <algorithm>

#include "platform/core/SceneNode.h"
#include "platform/core/Time.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/ParticleEffect.h"

namespace gameplay {

// The blob's authored placement, read once: a pooled copy squashes again from it.
void BurstSquash::CaptureBlob() {
    if (_captured) return;
    if (platform::MeshRenderer* blob = _blob.Get()) {
        _size = blob->size;
        _center = blob->center;
        _captured = true;
    }
}

void BurstSquash::Awake() { CaptureBlob(); }

void BurstSquash::OnEnable() {
    _elapsed = 0;
    _burst = false;
    if (platform::MeshRenderer* blob = _blob.Get(); blob && _captured) {
        blob->size = _size;
        blob->center = _center;
        blob->SetEnabled(true);
    }
    // Without a positive duration the burst comes at once, so Update returns early and does not
    // divide by 0.
    if (_duration <= 0) Burst();
}

void BurstSquash::Update() {
    if (_burst) return;
    CaptureBlob();
    _elapsed += platform::Time::DeltaTime();
    float k = std::clamp(_elapsed / _duration, 0.0f, 1.0f);
    k = k * k;  // slow at first, flat at the end
    if (platform::MeshRenderer* blob = _blob.Get()) {
        // With the default factors and half the duration gone, k is 0.25: x and z are scaled by
        // 1.1, y by 0.8625.
        platform::Vec3 f{1 + (_squashed.x - 1) * k, 1 + (_squashed.y - 1) * k, 1 + (_squashed.z - 1) * k};
        blob->size = {_size.x * f.x, _size.y * f.y, _size.z * f.z};
        blob->center.y = _groundY + blob->size.y * 0.5f;
    }
    if (_elapsed >= _duration) Burst();
}

void BurstSquash::Burst() {
    _burst = true;
    if (platform::MeshRenderer* blob = _blob.Get()) blob->SetEnabled(false);
    for (platform::ParticleEffect* effect : Node().GetComponents<platform::ParticleEffect>()) effect->Play();
}

void BurstSquash::VisitFields(platform::FieldVisitor& v) {
    v.Field("_blob", _blob);
    v.Field("_duration", _duration);
    v.Field("_squashed", _squashed);
    v.Field("_groundY", _groundY);
}

SQUAD_REGISTER_COMPONENT(BurstSquash);

}  // namespace gameplay
