#pragma once
// Poses a node tree (a skeleton's bones) from the Animator on the same node: for the animator's
// current state, each track turns its bone from the rest rotation it had when this component was
// created by Euler angles (degrees) read from three curves over the state's normalised time
// (its fraction for looping states, held at 1 for others). Runs after the animator has advanced
// (late update), so bones with a kinematic Rigidbody move the physics world at the next step. A
// bone whose Rigidbody is simulated is left to the physics world.
#include <string>
#include <vector>

#include "platform/anim/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Quat.h"

namespace platform {

class Animator;
class SceneNode;

struct PoseTrack {
    Ref<SceneNode> bone;
    AnimationCurve x, y, z;  // degrees over normalised time
    void VisitFields(FieldVisitor& v);  // content: bone, x, y, z
};

struct PoseClip {
    std::string state;  // the animator state it plays in
    std::vector<PoseTrack> tracks;
    void VisitFields(FieldVisitor& v);  // content: state, tracks
};

class PoseAnimation : public Component {
public:
    std::vector<PoseClip> clips;

    // Poses the bones for the animator's current state now (LateUpdate does it every frame).
    void Apply();

    void Awake() override;
    void LateUpdate() override;
    void VisitFields(FieldVisitor& v) override;  // content: clips

private:
    struct Rest {
        Ref<SceneNode> bone;
        Quat rotation;
    };
    const Rest* FindRest(const SceneNode* bone) const;

    Ref<Animator> animator_;
    std::vector<Rest> rest_;
};

}  // namespace platform
