#pragma once
// A virtual camera: a candidate view that the CameraDirector on the main camera may show.
// Each frame (late stage, after LateUpdate) every active and enabled virtual camera computes its
// state in stages:
//   body  — position = Follow's world position + FollowOffset (world axes), approached with
//           Damping; with no live Follow target the node's own position;
//   post-body — CameraExtension components on the node, then hooks added here, may change
//           the raw position;
//   aim   — rotation that looks at LookAt's world position; with no live LookAt target the
//           node's own rotation;
//   noise — CameraNoise offsets on top (not written back to the node).
// The node itself is moved to the raw (noise-free) position and rotation, so its placement shows
// where the camera is. Camera updates run on unscaled time, so a paused game still shakes.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/camera/CameraNoise.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Quat.h"
#include "platform/math/Vector.h"

namespace platform {

class SceneNode;

// What a camera shows: world position, rotation and vertical field of view in degrees.
struct CameraState {
    Vec3 position{};
    Quat rotation{};
    float fieldOfView = 60.0f;
};

class VirtualCamera : public Component {
public:
    using PostBodyHook = std::function<void(VirtualCamera&, Vec3& position)>;

    Ref<SceneNode> Follow;
    Ref<SceneNode> LookAt;
    Vec3 FollowOffset{0, 0, -10};
    // Seconds for the body to close about 63 % of the gap to its goal; 0 follows exactly.
    float Damping = 0.0f;
    // The director shows the live camera of highest priority.
    int Priority = 10;
    float FieldOfView = 60.0f;  // vertical, degrees; copied to the main camera while shown

    CameraNoise& Noise() { return noise_; }
    const CameraNoise& Noise() const { return noise_; }

    // Adds a hook run after the body stage (after the extensions); returns an id for removal.
    int AddPostBodyHook(PostBodyHook hook);
    void RemovePostBodyHook(int id);

    // The last computed state, noise included.
    const CameraState& State() const { return state_; }
    // Increases every time a virtual camera becomes enabled; the most recent wins priority ties.
    uint64_t ActivationStamp() const { return activationStamp_; }
    // Whether a director is showing this camera (or blending into it).
    bool IsLive() const { return live_; }

    // Runs the stages for a frame of `dt` seconds. Called by the camera system; tests may call it.
    void UpdateState(float dt);

    void VisitFields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CameraDirector;
    Vec3 BodyPosition(float dt);

    CameraNoise noise_;
    CameraState state_;
    bool hasRaw_ = false;  // the damped body starts at its goal on the first update
    Vec3 rawPosition_{};
    uint64_t activationStamp_ = 0;
    bool live_ = false;
    int nextHookId_ = 1;
    std::vector<std::pair<int, PostBodyHook>> hooks_;
};

}  // namespace platform
