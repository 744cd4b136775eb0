/*
 * Checks the camera's conversions between world and screen, the choice of the main camera, and the
 * screen's size rules. The fixture places one camera off the origin and turned about two axes, so
 * a swapped axis or a forgotten translation shows up. Conversions read the current Screen size,
 * which defaults to 1080 by 1920 with y growing upwards.
 */
#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/core/Engine.h"

using namespace platform;

namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        node = SceneNode::Create("Cam");
        node->SetPosition({1, 2, -3});
        node->SetEulerAngles({20, 35, 0});
        camera = node->AddComponent<Camera>();
    }
    Engine engine;
    SceneNode* node = nullptr;
    Camera* camera = nullptr;
};

void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(CameraTest, ARayThroughTheScreenCentrePointsAlongTheCameraForward) {
    Ray ray = camera->ScreenPointToRay({540, 960});
    ExpectNear(ray.direction, node->Forward());
    // The ray starts on the near plane, not at the camera's own position.
    ExpectNear(ray.origin, node->Position() + node->Forward() * camera->nearClipPlane);
}

TEST_F(CameraTest, TheTopEdgeOfTheScreenIsHalfTheFieldOfViewAboveForward) {
    // Screen y grows upwards: the top edge is y = Height.
    Ray top = camera->ScreenPointToRay({540, 1920});
    // The field of view is vertical, and half of the default 60 degrees is 30.
    EXPECT_NEAR(Vec3::Angle(top.direction, node->Forward()), 30.0f, 1e-2f);
    EXPECT_GT(Vec3::Dot(top.direction, node->Up()), 0.0f);
    Ray right = camera->ScreenPointToRay({1080, 960});
    EXPECT_GT(Vec3::Dot(right.direction, node->Right()), 0.0f);
}

TEST_F(CameraTest, WorldToScreenPointAndBackReturnTheSamePoint) {
    const Vec3 points[] = {{0, 0, 5}, {3, -1, 8}, {-4, 6, 20}, {1, 2, 0}};
    // Portrait and landscape together catch a width and height used the wrong way round.
    for (Vec2i size : {Vec2i{1080, 1920}, Vec2i{1920, 1080}}) {
        Screen::SetSize(size.x, size.y);
        for (Vec3 p : points) {
            Vec3 screen = camera->WorldToScreenPoint(p);
            // The z of a screen point carries its depth, which is what lets the way back recover
            // the full world point.
            ExpectNear(camera->ScreenToWorldPoint(screen), p);
            // A point on the screen ray lies at the screen point it was cast through.
            Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
            // Only x and y are compared, because the point 7 units along the ray has a different
            // depth from p.
            Vec3 back = camera->WorldToScreenPoint(ray.GetPoint(7));
            EXPECT_NEAR(back.x, screen.x, 0.05f);
            EXPECT_NEAR(back.y, screen.y, 0.05f);
        }
    }
}

TEST_F(CameraTest, DepthIsTheDistanceAlongForwardAndNegativeBehind) {
    EXPECT_NEAR(camera->WorldToScreenPoint(node->Position() + node->Forward() * 12).z, 12.0f, 1e-3f);
    EXPECT_LT(camera->WorldToScreenPoint(node->Position() - node->Forward() * 2).z, 0.0f);
}

TEST_F(CameraTest, MainIsTheCameraTaggedMainCameraElseTheFirst) {
    // The fixture's camera has no tag, so it is returned only as the fallback.
    EXPECT_EQ(Camera::Main(), camera);
    SceneNode* other = SceneNode::Create("Other");
    other->SetTag("MainCamera");
    Camera* tagged = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), tagged);
    // A camera on an inactive node does not count, even with the tag.
    other->SetActive(false);
    EXPECT_EQ(Camera::Main(), camera);
}

TEST(ScreenTest, RejectsANonPositiveSizeAndFlipsWindowCoordinates) {
    EXPECT_THROW(Screen::SetSize(0, 100), std::invalid_argument);
    // The rejected call must leave the size untouched.
    EXPECT_EQ(Screen::Width(), Screen::kDefaultWidth);
    // Window y grows downwards from the top, so row 0 becomes the full height of 1920.
    Vec2 p = Screen::FromWindow({10, 0});
    EXPECT_FLOAT_EQ(p.y, 1920.0f);
}

}  // namespace
