/*
 * Checks that the camera components can be found by name in the type registry and that JSON fills
 * their fields, including the nested noise settings. Members absent from the JSON keep their
 * values, and a value of the wrong type throws.
 */
#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraDirector.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/reflect/Json.h"
#include "platform/reflect/TypeRegistry.h"

using namespace platform;

namespace {

TEST(CameraFieldsTest, CameraComponentsAreRegisteredByName) {
    for (const char* name : {"Camera", "VirtualCamera", "CameraDirector"}) {
        const ComponentTypeInfo* info = TypeRegistry::FindComponent(name);
        ASSERT_NE(info, nullptr) << name;
    }
}

TEST(CameraFieldsTest, SettingsIncludingTheNoiseStageLoadFromJson) {
    Engine engine;
    SceneNode* node = SceneNode::Create("V");
    auto* vc = node->AddComponent<VirtualCamera>();
    // Keys match the field names including their case, and the inner Noise object fills the stage
    // reached through Noise().
    json::Read(R"({"Priority": 12, "FollowOffset": [1, 2, 3], "Damping": 0.25,
                  "Noise": {"AmplitudeGain": 1.5, "Seed": 7}})", *vc, "V.json");
    EXPECT_EQ(vc->Priority, 12);
    EXPECT_EQ(vc->FollowOffset, (Vec3{1, 2, 3}));
    EXPECT_FLOAT_EQ(vc->Damping, 0.25f);
    EXPECT_FLOAT_EQ(vc->Noise().AmplitudeGain, 1.5f);
    EXPECT_EQ(vc->Noise().Seed, 7u);
    EXPECT_FLOAT_EQ(vc->FieldOfView, 60.0f);  // missing members keep their defaults

    auto* camera = node->AddComponent<Camera>();
    // Camera's keys begin in lower case, unlike those of VirtualCamera.
    json::Read(R"({"fieldOfView": 40, "nearClipPlane": 0.1})", *camera, "Cam.json");
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);
    EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.1f);
    // Text is not converted to a number; the read throws ContentError.
    EXPECT_THROW(json::Read(R"({"Priority": "high"})", *vc, "V.json"), ContentError);
}

}  // namespace
