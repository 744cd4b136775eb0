// The jelly: damped springs per vertex, pushes from contacts, the mesh redrawn each frame.
#include <gtest/gtest.h>

#include "gameplay/jelly/JellyObject.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneNode.h"
#include "platform/physics/ColliderShapes.h"
#include "platform/physics/Rigidbody.h"

namespace {

using namespace gameplay;
using platform::SceneNode;
using platform::Vec3;

// Pushes a jelly mesh by direct pressure and by a falling ball, then watches one vertex, the
// middle of the top, over many frames. Make builds the jelly and runs its first frame, and the
// tests read the vertex's displacement and velocity from JellyObject and the drawn result from its
// own mesh. The same vertex index is used for the simulated vertices and for both meshes.
constexpr float kDt = 0.02f;

class Jelly : public ::testing::Test {
protected:
    JellyObject* Make(float bounce, float stiffness, float fall = 0) {
        SceneNode* node = SceneNode::Create("Jelly");
        // The node is inactive while the mesh and the spring settings are filled in, so the
        // component wakes with all of them in place.
        node->SetActive(false);
        auto* filter = node->AddComponent<platform::MeshFilter>();
        filter->mesh = platform::Mesh::Box({2, 1, 2}, 2);
        // Kept so that a test can check that the mesh handed to the jelly is not the one being
        // deformed.
        shared = filter->mesh;
        auto* jelly = node->AddComponent<JellyObject>();
        jelly->bounceSpeed = bounce;
        jelly->stiffness = stiffness;
        jelly->fallForce = fall;
        node->SetActive(true);
        engine.Step(kDt);
        return jelly;
    }
    // The vertex on top of the middle of the box.
    static size_t TopCentre(const JellyObject& jelly) {
        // The rest position is compared, so the vertex is found even after a dent. Exact
        // comparison works because 0 and 0.5 are exact floats. Without a match the result is index
        // 0, so the box must keep a vertex there.
        for (size_t i = 0; i < jelly.Vertices().size(); ++i)
            if (jelly.Vertices()[i].initialVertexPosition == Vec3(0, 0.5f, 0)) return i;
        return 0;
    }
    float Displacement(const JellyObject& j, size_t i) const { return j.Vertices()[i].GetCurrentDisplacement().Magnitude(); }
    void Frames(int n) { engine.StepFrames(n, kDt); }

    platform::Engine engine;
    std::shared_ptr<platform::Mesh> shared;
};

TEST_F(Jelly, AVertexIsADampedSpringThatOnlyABounceSpeedPullsBack) {
    struct Case { float bounce, stiffness; const char* what; };
    for (const Case& c : {Case{0, 0, "drifts at constant speed"}, Case{0, 3, "slows down where it is"},
                          Case{40, 3, "comes back to rest"}}) {
        JellyObject* jelly = Make(c.bounce, c.stiffness);
        const size_t top = TopCentre(*jelly);
        jelly->ApplyPressureToPoint(jelly->Node().TransformPoint({0, 1.5f, 0}), 500);  // 1 m above: pushed down
        // Read before any frame runs, so this is the push alone, without spring or damping.
        const Vec3 kick = jelly->Vertices()[top].currentVelocity;
        ASSERT_LT(kick.y, -1.0f) << c.what;
        Frames(10);
        const float early = Displacement(*jelly, top);
        Frames(200);
        const float late = Displacement(*jelly, top);
        const Vec3 speed = jelly->Vertices()[top].currentVelocity;
        if (c.bounce == 0 && c.stiffness == 0) {
            EXPECT_EQ(speed, kick) << c.what;
            // At constant speed the displacement grows with the frame count: 210 frames against 10
            // gives the factor 21.
            EXPECT_NEAR(late, early * 21, early * 0.2f) << c.what;
        } else if (c.bounce == 0) {
            EXPECT_LT(speed.Magnitude(), 1e-3f) << c.what;
            // Damping alone uses up the speed but gives no pull towards the rest position, so the
            // dent stays.
            EXPECT_GT(late, early) << c.what << ": it does not return";
        } else {
            EXPECT_LT(late, 1e-3f) << c.what;
        }
        // Each case builds a new jelly, and the old one is removed first, with a frame for the
        // removal.
        jelly->Node().Destroy();
        Frames(1);
    }
}

TEST_F(Jelly, TheNodeRedrawsItsOwnMeshCopyEveryFrame) {
    JellyObject* jelly = Make(20, 2);
    platform::Mesh* own = jelly->OwnMesh();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared.get()) << "the template's mesh stays as it was";
    EXPECT_NE(own->Id(), shared->Id());
    // The version number has to grow when the vertices change; it is read before the push to have
    // something to compare with.
    const uint64_t version = own->Version();
    const size_t top = TopCentre(*jelly);
    jelly->ApplyPressureToPoint(jelly->Node().TransformPoint({0, 1.5f, 0}), 300);
    Frames(3);
    EXPECT_GT(own->Version(), version);
    EXPECT_LT(own->Vertices()[top].y, 0.5f) << "dented";
    EXPECT_EQ(shared->Vertices()[top], Vec3(0, 0.5f, 0));
    EXPECT_EQ(own->Normals().size(), own->Vertices().size());
}

TEST_F(Jelly, ABallLandingOnItDentsTheTopAndTheJellySettlesBack) {
    engine.CreateScene("Test");
    JellyObject* jelly = Make(60, 6, 400);
    // The collider has the size of the mesh, so the ball touches down at the height of the visible
    // top, y = 0.5.
    jelly->Node().AddComponent<platform::BoxCollider>()->SetSize({2, 1, 2});
    SceneNode* ball = SceneNode::Create("Ball");
    ball->SetPosition({0, 2, 0});
    ball->AddComponent<platform::SphereCollider>()->SetRadius(0.25f);
    ball->AddComponent<platform::Rigidbody>();
    const size_t top = TopCentre(*jelly);
    float deepest = 0;
    // The ball's underside starts at 1.75, which is 1.25 above the top. With a gravity of 9.81
    // that fall takes about 0.5 s, or 25 frames, so 60 frames include the landing.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        deepest = std::min(deepest, jelly->Vertices()[top].GetCurrentDisplacement().y);
    }
    EXPECT_LT(deepest, -0.02f) << "the contact pushed the top in";
    // With the ball gone no contact can push again, and the remaining 300 frames (6 s) belong to
    // the spring and the damping.
    ball->Destroy();
    Frames(300);
    EXPECT_LT(Displacement(*jelly, top), 1e-3f);
}

}  // namespace
