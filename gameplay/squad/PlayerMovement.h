#pragma once
// Reads the primary pointer every frame and starts (press) or stops (release) the squad, and
// keeps its node on the centroid of the living units; the camera follows this node.
#include <vector>

#include "platform/core/Component.h"
#include "platform/reflect/FieldVisitor.h"

namespace gameplay {

class Player;

class PlayerMovement : public platform::Component {
public:
    // Whether the squad walks: the first living unit decides (its follower not stopped and moving
    // at a speed other than 0); false with no living unit.
    bool GetIsUnitsMoving() const;
    // Candidate paths; only the first is used (by the squad and the trail spawner).
    const std::vector<platform::Ref<platform::SceneNode>>& AvailableMovePaths() const { return _availableMovePaths; }

    void Start() override;
    void Update() override;
    void VisitFields(platform::FieldVisitor& v) override;

    platform::Ref<gameplay::Player> _player;
    std::vector<platform::Ref<platform::SceneNode>> _availableMovePaths;
};

}  // namespace gameplay
