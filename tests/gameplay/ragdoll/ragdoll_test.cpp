// The bone ragdoll (switching a jointed humanoid wholly or per bone, parameters per bone type),
// the flat ragdoll, and the skeleton posed by its animator.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "gameplay/ragdoll/Ragdoll.h"
#include "gameplay/ragdoll/RagdollHandler.h"
#include "gameplay/ragdoll/RagdollKnockdown.h"
#include "platform/anim/Animator.h"
#include "platform/anim/PoseAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneNode.h"
#include "platform/physics/ColliderShapes.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using namespace gameplay;
using platform::Rigidbody;
using platform::SceneNode;
using platform::Vec3;

// Runs the ragdoll components inside a real engine and judges them by body flags, constraints,
// masses and the positions left after stepped physics. The Skeleton fixture builds an inactive
// figure, keeping its bones both in a map by type and in the handler's list. A test may still add
// components or change fields at that point; Live() then resets the bone parts and activates the
// figure. From there tests switch bones through the handler and read the outcome back from the
// bodies. The flat ragdoll at the end uses no fixture and fills its lists by hand. One step is
// 0.02 s, so 100 steps are two seconds.
constexpr float kStep = 0.02f;

// A humanoid of the 13 bone types standing on a floor, every bone kinematic, each joined to its
// parent bone.
class Skeleton : public ::testing::Test {
protected:
    // Builds the figure from a table, parent first, and leaves it inactive so that each test can
    // finish its setup before Live().
    void SetUp() override {
        engine.CreateScene("Test");
        SceneNode* floor = SceneNode::Create("Floor");
        // The box is 1 thick and centred at -0.5, which puts the floor's surface at y = 0.
        floor->SetPosition({0, -0.5f, 0});
        floor->AddComponent<platform::BoxCollider>()->SetSize({20, 1, 20});
        root = SceneNode::Create("Figure");
        // Stays inactive until Live(), so an animator or a knockdown added by a test is already in
        // place when the figure is activated.
        root->SetActive(false);
        handler = root->AddComponent<RagdollHandler>();
        struct BoneShape { BoneType type; BoneType parent; Vec3 at; Vec3 size; };
        // Parents must come before their children, because the loop looks the parent up with
        // nodes.at(), which throws for a type not yet stored. The pelvis names itself as its
        // parent, which marks it as the top bone. Positions are local to the parent, so the head
        // stands at 1 + 0.3 + 0.4 = 1.7.
        const BoneShape shapes[] = {
            {BoneType::Pelvis, BoneType::Pelvis, {0, 1, 0}, {0.34f, 0.2f, 0.2f}},
            {BoneType::MiddleSpine, BoneType::Pelvis, {0, 0.3f, 0}, {0.34f, 0.3f, 0.2f}},
            {BoneType::Head, BoneType::MiddleSpine, {0, 0.4f, 0}, {0.24f, 0.24f, 0.24f}},
            {BoneType::LeftArm, BoneType::MiddleSpine, {-0.35f, 0.1f, 0}, {0.28f, 0.1f, 0.1f}},
            {BoneType::LeftElbow, BoneType::LeftArm, {-0.32f, 0, 0}, {0.28f, 0.09f, 0.09f}},
            {BoneType::RightArm, BoneType::MiddleSpine, {0.35f, 0.1f, 0}, {0.28f, 0.1f, 0.1f}},
            {BoneType::RightElbow, BoneType::RightArm, {0.32f, 0, 0}, {0.28f, 0.09f, 0.09f}},
            {BoneType::LeftHips, BoneType::Pelvis, {-0.1f, -0.32f, 0}, {0.12f, 0.38f, 0.12f}},
            {BoneType::LeftKnee, BoneType::LeftHips, {0, -0.42f, 0}, {0.11f, 0.38f, 0.11f}},
            {BoneType::LeftFoot, BoneType::LeftKnee, {0, -0.24f, 0.05f}, {0.1f, 0.06f, 0.2f}},
            {BoneType::RightHips, BoneType::Pelvis, {0.1f, -0.32f, 0}, {0.12f, 0.38f, 0.12f}},
            {BoneType::RightKnee, BoneType::RightHips, {0, -0.42f, 0}, {0.11f, 0.38f, 0.11f}},
            {BoneType::RightFoot, BoneType::RightKnee, {0, -0.24f, 0.05f}, {0.1f, 0.06f, 0.2f}},
        };
        for (const BoneShape& s : shapes) {
            // The top bone hangs under the figure's root; the others hang under a node made in an
            // earlier round.
            SceneNode* parent = s.type == s.parent ? root : nodes.at(s.parent);
            SceneNode* node = SceneNode::Create(std::string(1, char('A' + int(s.type))));
            node->SetParent(parent);
            node->SetLocalPosition(s.at);
            node->AddComponent<platform::BoxCollider>()->SetSize(s.size);
            auto* body = node->AddComponent<Rigidbody>();
            body->SetIsKinematic(true);
            // The pelvis has no parent bone to be joined to, so it gets no joint.
            if (s.type != s.parent) {
                auto* joint = node->AddComponent<platform::CharacterJoint>();
                joint->SetConnectedBody(parent->GetComponent<Rigidbody>());
                // In the bone's own space the parent sits at -at: the head, 0.4 above its parent,
                // gets an anchor 0.2 below itself.
                joint->SetAnchor(s.at * -0.5f);  // half way to the parent bone
            }
            auto* physics = node->AddComponent<BonePhysics>();
            physics->ragdollType = s.type;
            auto* bone = node->AddComponent<Bone>();
            nodes[s.type] = node;
            handler->bones.emplace_back(bone);
        }
        // The head is authored with a locked sideways position, to tell saved constraints apart.
        Body(BoneType::Head)->SetConstraints(platform::kFreezePositionX);
    }
    // The editor's reset on every bone, then the figure goes live.
    void Live() {
        // The resets run while the figure is still inactive, and on each node BonePhysics goes
        // before Bone. The closing step gives the activated figure one frame before the test looks
        // at it.
        for (auto& [type, node] : nodes) {
            node->GetComponent<BonePhysics>()->Reset();
            node->GetComponent<Bone>()->Reset();
        }
        root->SetActive(true);
        engine.Step(kStep);
    }
    Rigidbody* Body(BoneType t) const { return nodes.at(t)->GetComponent<Rigidbody>(); }
    // Walks the map, so the result comes in the order of the BoneType values, whatever order a
    // test listed the bones in. Expected lists must be written in that order too.
    std::vector<BoneType> Simulated() const {
        std::vector<BoneType> out;
        for (auto& [type, node] : nodes)
            if (!node->GetComponent<Rigidbody>()->IsKinematic()) out.push_back(type);
        return out;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kStep);
    }

    platform::Engine engine;
    SceneNode* root = nullptr;
    RagdollHandler* handler = nullptr;
    // Ordered by type; Simulated() and the expectations built on it depend on that order.
    std::map<BoneType, SceneNode*> nodes;
};

TEST_F(Skeleton, TheEditorResetFindsEachBonesParts) {
    Live();
    for (auto& [type, node] : nodes) {
        BonePhysics* physics = node->GetComponent<BonePhysics>();
        EXPECT_EQ(node->GetComponent<Bone>()->Physics(), physics);
        // The handler sits on the root, not on the bone, so the reset has to look beyond its own
        // node for it.
        EXPECT_EQ(physics->mainHandler.Get(), handler);
        EXPECT_EQ(physics->attachedRigidbody.Get(), Body(type));
        EXPECT_EQ(physics->Collider(), node->GetComponent<platform::BoxCollider>());
        // Only the pelvis was built without a joint, so there the reset must leave the reference
        // null.
        EXPECT_EQ(physics->attachedJoint.Get() != nullptr, type != BoneType::Pelvis);
    }
}

TEST_F(Skeleton, PerBoneSwitchingSimulatesExactlyTheListedBones) {
    Live();
    // The list is the whole wanted state, not an addition to it: bones it leaves out are kinematic
    // afterwards, which is why an empty list switches all of them off.
    handler->ActivateAny({BoneType::LeftKnee, BoneType::Head});
    EXPECT_EQ(Simulated(), (std::vector<BoneType>{BoneType::LeftKnee, BoneType::Head}));
    EXPECT_EQ(Body(BoneType::Head)->Constraints(), uint32_t(platform::kFreezePositionX)) << "constraints untouched";
    handler->ActivateAny({});
    EXPECT_TRUE(Simulated().empty()) << "an empty list makes every bone kinematic";
    handler->ActivateAll();
    EXPECT_EQ(Simulated().size(), 13u);
    handler->DeactivateAll();
    EXPECT_TRUE(Simulated().empty());
}

TEST_F(Skeleton, RotationOnlyActivationFreezesTheTurnOfEveryUnlistedBone) {
    Live();
    // Here the list decides which bones may turn, not which are simulated: all 13 bodies become
    // non-kinematic. The unlisted ones get the freezing constraint value, while the listed head
    // keeps the sideways lock it was authored with.
    handler->ActivateAnyRotate({BoneType::Head});
    EXPECT_EQ(Simulated().size(), 13u);
    for (auto& [type, node] : nodes)
        EXPECT_EQ(Body(type)->Constraints(), type == BoneType::Head ? uint32_t(platform::kFreezePositionX) : 112u)
            << int(type);
    handler->ActivateAll();  // the authored constraints come back
    // A body authored without constraints must return to 0. The head's own value, checked next,
    // shows that each bone gets its saved constraints back and not a common default.
    EXPECT_EQ(Body(BoneType::Pelvis)->Constraints(), 0u);
    EXPECT_EQ(Body(BoneType::Head)->Constraints(), uint32_t(platform::kFreezePositionX));
}

TEST_F(Skeleton, TheDefaultParametersLeaveTheFeetAsTheyAre) {
    Live();
    // The handler hands back this very address from Parameters(), so the object has to outlive the
    // handler's use of it. Here it lives until the end of the test.
    RagdollBodyParameters parameters;
    // There are 11 entries for 13 bone types; the two feet are the ones without an entry.
    ASSERT_EQ(parameters.data.size(), 11u);
    parameters.data[2].swing1 = {25, 0.2f, 0.01f};  // LeftKnee
    parameters.data[2].physicsMaterial = platform::PhysicsMaterial{0.1f, 0.5f};
    handler->SetParameters(&parameters);
    EXPECT_EQ(handler->Parameters(), &parameters);
    for (auto& [type, node] : nodes) {
        const bool foot = type == BoneType::LeftFoot || type == BoneType::RightFoot;
        // The feet stay at the mass of 1 they had before, while the other eleven bones take 3.125
        // from their entries.
        EXPECT_FLOAT_EQ(Body(type)->Mass(), foot ? 1.0f : 3.125f) << int(type);
        // Reads the same on all bones, feet included, so unlike the mass it does not tell a foot
        // from the rest.
        EXPECT_FLOAT_EQ(Body(type)->AngularDrag(), 0.05f);
    }
    auto* knee = nodes[BoneType::LeftKnee]->GetComponent<platform::CharacterJoint>();
    EXPECT_FLOAT_EQ(knee->Swing1Limit(), 25);
    EXPECT_FLOAT_EQ(knee->Limit(platform::JointLimit::Swing1).bounciness, 0.2f);
    // Only swing1 was changed in the entry, so the twist limit shows the entry's default.
    EXPECT_FLOAT_EQ(knee->LowTwistLimit(), 0);
    EXPECT_FLOAT_EQ(nodes[BoneType::LeftKnee]->GetComponent<platform::BoxCollider>()->Material().bounciness, 0.5f);
    EXPECT_FLOAT_EQ(nodes[BoneType::Head]->GetComponent<platform::BoxCollider>()->Material().friction, 0.6f)
        << "no material in the entry: the collider keeps its own";
    nodes[BoneType::Head]->GetComponent<BonePhysics>()->SetParameters(nullptr);  // nothing happens
}

TEST_F(Skeleton, SwitchingToSimulatedStartsWhereTheAnimationLeftTheBonesAndBackKeepsThem) {
    Live();
    SceneNode* pelvis = nodes[BoneType::Pelvis];
    // The bodies are still kinematic and the other bones are children of the pelvis, so moving
    // this one node carries the whole figure along.
    pelvis->SetPosition({0.5f, 1, 0.2f});  // the animation moved it
    // Taken after the move: the head is now at (0.5, 1.7, 0.2), and this is where the simulation
    // must pick it up.
    const Vec3 animated = nodes[BoneType::Head]->Position();
    handler->ActivateAll();
    Steps(1);
    // One step of free fall is only about 0.004, well inside the limit. A body still at its place
    // from before the move would be about 0.54 away.
    EXPECT_LT(Vec3::Distance(nodes[BoneType::Head]->Position(), animated), 0.02f) << "no jump on the switch";
    Steps(120);
    EXPECT_LT(nodes[BoneType::Head]->Position().y, animated.y - 0.5f) << "the figure has fallen";
    std::map<BoneType, Vec3> fallen;
    // Recorded before the switch back, so that a bone snapping to its old pose would show up as a
    // distance.
    for (auto& [type, node] : nodes) fallen[type] = node->Position();
    handler->DeactivateAll();
    Steps(30);
    for (auto& [type, node] : nodes)
        EXPECT_LT(Vec3::Distance(node->Position(), fallen[type]), 1e-4f) << "animated again where it lay: " << int(type);
}

TEST_F(Skeleton, AnArmAloneHangsFromTheStillBody) {
    Live();
    // Both positions are copied before the switch, since the nodes go on moving afterwards.
    const Vec3 pelvis = nodes[BoneType::Pelvis]->Position();
    const Vec3 hand = nodes[BoneType::LeftElbow]->Position();
    // The middle spine stays kinematic and so serves as the fixed end of the arm's joint.
    handler->ActivateAny({BoneType::LeftArm, BoneType::LeftElbow});
    Steps(100);
    // Exact equality is right here: a kinematic body is not moved by the pull of the joints
    // attached to it.
    EXPECT_EQ(nodes[BoneType::Pelvis]->Position(), pelvis);
    EXPECT_LT(nodes[BoneType::LeftElbow]->Position().y, hand.y - 0.15f) << "the arm swings down";
    // The joint sits half way between the two bones, about 0.18 from each, so a joint that holds
    // keeps them within about 0.36. The limit of 0.6 leaves room for some give in the solver.
    EXPECT_LT(Vec3::Distance(nodes[BoneType::LeftArm]->Position(), nodes[BoneType::MiddleSpine]->Position()), 0.6f)
        << "and stays on its joint";
}

TEST_F(Skeleton, TheAnimatorPosesAnimatedBonesAndLeavesSimulatedOnesToPhysics) {
    auto* animator = root->AddComponent<platform::Animator>();
    animator->AddState("Wave", 1, true);
    auto* pose = root->AddComponent<platform::PoseAnimation>();
    platform::PoseClip clip;
    clip.state = "Wave";
    for (BoneType t : {BoneType::RightArm, BoneType::LeftArm}) {
        platform::PoseTrack track;
        track.bone = nodes[t];
        // The turn about z grows evenly from 0 to 90 degrees, so the angle tells how much of the
        // state has played.
        track.z = platform::AnimationCurve::Linear(0, 0, 1, 90);
        clip.tracks.push_back(track);
    }
    pose->clips.push_back(clip);
    Live();
    // Only the left arm leaves the animation. Both arms have the same track, so the right one
    // shows what the left would look like if it were still posed.
    handler->ActivateAny({BoneType::LeftArm});
    for (int i = 0; i < 24; ++i) engine.Step(1.0f / 48);  // half the state
    // Half of 90 degrees. Live() has already stepped 0.02 s, worth up to 1.8 degrees more, which
    // the tolerance of 2 covers.
    EXPECT_NEAR(nodes[BoneType::RightArm]->LocalEulerAngles().z, 45, 2);
    const float left = nodes[BoneType::LeftArm]->LocalEulerAngles().z;
    EXPECT_FALSE(std::abs(left - 45) < 5) << "the simulated arm is not posed: " << left;
}

TEST_F(Skeleton, TheSquadKnocksTheFigureOver) {
    auto* knock = root->AddComponent<RagdollKnockdown>();
    // Wired by hand before Live(), in the place of a reference from level content.
    knock->_handler = handler;
    knock->_applyParameters = false;
    Live();
    EXPECT_TRUE(Simulated().empty());
    // The hit comes from z = -2, behind a figure standing at z = 0, so the push has to carry the
    // pelvis towards positive z.
    knock->KnockDown({0, 1, -2});
    EXPECT_TRUE(knock->IsKnockedDown());
    EXPECT_EQ(Simulated().size(), 13u);
    Steps(100);
    EXPECT_GT(nodes[BoneType::Pelvis]->Position().z, 0.3f) << "pushed away from the hit";
    // The head started at 1.7, so a figure merely leaning or kneeling would not pass.
    EXPECT_LT(nodes[BoneType::Head]->Position().y, 0.8f) << "lying down";
}

TEST(FlatRagdoll, EverySwitchSharesTheMassAndTogglesCollidersAndRaisesItsCallbacks) {
    platform::Engine engine;
    SceneNode* node = SceneNode::Create("Ragdoll");
    node->SetActive(false);
    auto* ragdoll = node->AddComponent<Ragdoll>();
    // Shared evenly among the four bodies: 20 / 4 = 5 each, the mass expected in both states
    // below.
    ragdoll->_mass = 20;
    for (int i = 0; i < 4; ++i) {
        SceneNode* part = SceneNode::Create("Part");
        part->SetParent(node);
        ragdoll->_rbs.emplace_back(part->AddComponent<Rigidbody>());
        ragdoll->_colliders.emplace_back(part->AddComponent<platform::SphereCollider>());
    }
    // One of the listed bodies, so CenterBody() can be compared with the first entry.
    ragdoll->_centerBody = ragdoll->_rbs[0];
    std::vector<bool> raised;
    // Both listeners write to one list, which records the order of the callbacks as well as their
    // number.
    ragdoll->_onEnableRagdoll.AddListener([&] { raised.push_back(true); });
    ragdoll->_onDisableRagdoll.AddListener([&] { raised.push_back(false); });
    node->SetActive(true);  // made inactive when created
    for (bool active : {true, false, true}) {
        if (active || raised.size() > 0) ragdoll->SetIsRagdollActive(active);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(ragdoll->_rbs[i]->Mass(), 5);
            EXPECT_EQ(ragdoll->_rbs[i]->IsKinematic(), !active);
            EXPECT_EQ(ragdoll->_colliders[i]->Enabled(), active);
        }
    }
    // The first false comes from activating the node, before the loop; the other three are the
    // loop's own switches.
    EXPECT_EQ(raised, (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(ragdoll->CenterBody(), ragdoll->_rbs[0].Get());
}

}  // namespace
