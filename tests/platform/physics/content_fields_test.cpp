// Physics components load from content files with their field names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/content/Template.h"
#include "platform/physics/CharacterJoint.h"

namespace physics_test {
namespace {

class PhysicsContentTest : public PhysicsFixture {};

TEST_F(PhysicsContentTest, ATemplateWithPhysicsComponentsLoadsAndSimulates) {
    // Each child covers one group of components, and the values differ from one another where they
    // could be mixed up, such as the two swing limits, so a field read into the wrong place shows
    // below.
    auto tpl = Template::FromJson(R"({"name": "Rig", "children": [
        {"name": "Trap", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 1, 4],
            "center": [0, 0.5, 0], "material": {"friction": 0.2, "bounciness": 0.5}}]},
        {"name": "Unit", "layer": "Units", "position": [0, 0.5, 0], "components": [
            {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "direction": 1},
            {"type": "Rigidbody", "mass": 70, "drag": 1.5, "angularDrag": 0.1, "useGravity": false,
             "isKinematic": true, "constraints": 112}]},
        {"name": "Ball", "position": [0, 5, 0], "components": [
            {"type": "SphereCollider", "radius": 0.25},
            {"type": "Rigidbody", "velocity": [0, -1, 0]},
            {"type": "CharacterJoint", "anchor": [0, 0.1, 0], "axis": [0, 1, 0], "swing1Limit": 15,
             "swing2Limit": 25, "lowTwistLimit": -5, "highTwistLimit": 30}]},
        {"name": "Ramp", "components": [{"type": "MeshCollider",
            "triangles": [[0, 0, 0], [1, 0, 0], [0, 0, 1]]}]}]})",
                                  "Prefabs/Rig");
    SceneNode* rig = Instantiate(*tpl);
    auto* trap = rig->Find("Trap")->GetComponent<BoxCollider>();
    // Asserted because the lines after it read through the pointer.
    ASSERT_NE(trap, nullptr);
    EXPECT_TRUE(trap->IsTrigger());
    EXPECT_EQ(trap->Size(), (Vec3{4, 1, 4}));
    EXPECT_EQ(trap->Center(), (Vec3{0, 0.5f, 0}));
    EXPECT_FLOAT_EQ(trap->Material().friction, 0.2f);
    EXPECT_FLOAT_EQ(trap->Material().bounciness, 0.5f);

    SceneNode* unit = rig->Find("Unit");
    // The layer is written by name in the content and must resolve to the constant used in code.
    EXPECT_EQ(unit->Layer(), Layers::kUnits);
    auto* capsule = unit->GetComponent<CapsuleCollider>();
    EXPECT_FLOAT_EQ(capsule->Radius(), 0.3f);
    EXPECT_FLOAT_EQ(capsule->Height(), 1.8f);
    auto* body = unit->GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(body->Mass(), 70);
    EXPECT_FLOAT_EQ(body->Drag(), 1.5f);
    EXPECT_FLOAT_EQ(body->AngularDrag(), 0.1f);
    EXPECT_FALSE(body->UseGravity());
    EXPECT_TRUE(body->IsKinematic());
    // The content holds the flags as the plain number 112, which is 16 + 32 + 64. Renumbering the
    // constraint flags would change what such content means.
    EXPECT_EQ(body->Constraints(), uint32_t(kFreezeRotation));

    auto* joint = rig->Find("Ball")->GetComponent<CharacterJoint>();
    EXPECT_FLOAT_EQ(joint->Swing1Limit(), 15);
    EXPECT_FLOAT_EQ(joint->Swing2Limit(), 25);
    EXPECT_FLOAT_EQ(joint->LowTwistLimit(), -5);
    EXPECT_FLOAT_EQ(joint->HighTwistLimit(), 30);
    // Counts corners, not triangles: the one triangle in the content gives 3.
    EXPECT_EQ(rig->Find("Ramp")->GetComponent<MeshCollider>()->Triangles().size(), 3u);

    // The loaded values take effect: the kinematic unit sits in the trap, the ball falls.
    auto hit = Physics::Raycast({0, 5, 0.0f}, Vec3::Down(), 10, Layers::GetMask({"Units"}));
    // The ray starts at the ball's centre and runs down through the trap. Neither names a layer in
    // the content, so the mask for "Units" leaves the unit as the target.
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 1.4f, 0.01f);  // top of the capsule: 0.5 + 0.9
    // Triggers count in this overlap, hence the trap. The ramp lies flat at y = 0, below the
    // sphere's lowest point at 0.4, and the ball is up at y = 5, so neither is found.
    EXPECT_EQ(Physics::OverlapSphere({0, 0.5f, 0}, 0.1f, Layers::kAllLayers).size(), 2u);  // trap and unit
    // A tenth of a second is enough, since the ball starts with the downward speed of 1 from the
    // content.
    Frames(5);
    EXPECT_LT(rig->Find("Ball")->Position().y, 5.0f);
    // Compared exactly: a kinematic body is not moved by the simulation, so no rounding is to be
    // allowed for.
    EXPECT_EQ(unit->Position(), (Vec3{0, 0.5f, 0}));
}

}  // namespace
}  // namespace physics_test
