// Blob shadows under their parents, billboards turning with the camera, gradient textures and the
// material setters.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "gameplay/visuals/Billboards.h"
#include "gameplay/visuals/FakeShadow.h"
#include "gameplay/visuals/GradientColorize.h"
#include "gameplay/visuals/Setters.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneNode.h"
#include "platform/physics/ColliderShapes.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Canvas.h"

namespace {

using namespace gameplay;
using platform::Quat;
using platform::SceneNode;
using platform::Vec3;

constexpr float kDt = 0.02f;

// Compares by the absolute dot product because q and -q are the same rotation. For unit
// quaternions 0.9999 is the cosine of half the angle between them, so about 1.6 degrees of
// difference still passes.
bool SameRotation(Quat a, Quat b) { return std::fabs(Quat::Dot(a, b)) > 0.9999f; }

// Callers make their Engine first, since the node is created in it. The billboards under test are
// never handed this camera, so the tag and the node's placement are all they have to go by.
platform::Camera* MainCamera(Vec3 at, Vec3 euler) {
    SceneNode* node = SceneNode::Create("Main Camera");
    node->SetTag("MainCamera");
    node->SetPosition(at);
    node->SetEulerAngles(euler);
    return node->AddComponent<platform::Camera>();
}

class FakeShadows : public ::testing::Test {
protected:
    // The curve falls from 1 at distance 0 to 0.2 at distance 4, so it loses 0.2 per unit. The
    // cases below rely on that slope.
    FakeShadows() {
        config._scaleByDistance = platform::AnimationCurve::Linear(0, 1, 4, 0.2f);
        // The pointer is static and aims into this fixture object, so it has to be cleared before
        // the fixture goes, or the next test would find it dangling.
        FakeShadow::_config = &config;
    }
    ~FakeShadows() override { FakeShadow::_config = nullptr; }
    FakeShadowConfig config;
    // Declared after config, so it is destroyed first and the configuration outlives the nodes
    // that may use it.
    platform::Engine engine;
};

TEST_F(FakeShadows, TheShadowSitsUnderItsParentAtTheOffsetAndShrinksWithHeightByTheCurve) {
    SceneNode* unit = SceneNode::Create("Unit");
    SceneNode* blob = SceneNode::Create("Shadow", unit);
    blob->SetLocalScale({2, 1, 2});
    blob->AddComponent<FakeShadow>();
    // The curve is read at the height less the 0.1 offset: 2.1 gives 2, so 1 - 0.2 * 2 = 0.6, and
    // 4.1 gives 4, the last key. 9 lies past that key and stays at 0.2.
    struct Case { float height, scale; };
    // At the offset height itself the curve is read at 0.
    for (const Case& c : {Case{0.1f, 1}, Case{2.1f, 0.6f}, Case{4.1f, 0.2f}, Case{9, 0.2f}}) {
        unit->SetPosition({3, c.height, -1});
        engine.Step(kDt);
        EXPECT_EQ(blob->Position(), Vec3(3, c.height + 0.1f, -1)) << c.height;
        // The factor applies to the scale the blob started with, not to the last frame's result:
        // multiplying on would give 0.6 * 0.2 = 0.12 in the third case instead of 0.2.
        EXPECT_NEAR(blob->LocalScale().x, 2 * c.scale, 1e-5f) << c.height;
        EXPECT_NEAR(blob->LocalScale().y, c.scale, 1e-5f) << c.height;
    }
}

TEST_F(FakeShadows, WithoutRotationAxesTheShadowLiesFlatAndWithAnAxisItKeepsOnlyThatAngle) {
    SceneNode* unit = SceneNode::Create("Unit");
    // The tilted parent makes the checks count: a shadow that merely inherited its rotation would
    // not end up flat.
    unit->SetEulerAngles({20, 50, 0});
    SceneNode* flat = SceneNode::Create("Flat", unit);
    flat->AddComponent<FakeShadow>();
    SceneNode* turning = SceneNode::Create("Turning", unit);
    turning->SetLocalEulerAngles({30, 40, 0});
    turning->AddComponent<FakeShadow>()->RotationAxis = RotationMode::Y;
    engine.Step(kDt);
    // Flat is a matter of world rotation, so the parent's 20 and 50 degrees must be cancelled. The
    // kept axis below is a local angle instead: x = 30 is dropped and y = 40 stays.
    EXPECT_TRUE(SameRotation(flat->Rotation(), Quat::Identity()));
    EXPECT_TRUE(SameRotation(turning->LocalRotation(), Quat::Euler({0, 40, 0})));
}

// Stands outside the fixture because that one installs a configuration, and here the lookup has to
// run and find nothing.
TEST(FakeShadowConfigLookup, AShadowWithoutItsConfigurationAssetFailsItsCreation) {
    platform::Engine engine;
    FakeShadow::_config = nullptr;
    // Comes after the engine is made, as the content root belongs to the engine's state.
    platform::Resources::SetContentRoot(::testing::TempDir());
    SceneNode* unit = SceneNode::Create("Unit");
    EXPECT_ANY_THROW(SceneNode::Create("Shadow", unit)->AddComponent<FakeShadow>());
    FakeShadow::_config = nullptr;
}

TEST(Billboards, ACameraBillboardStaysParallelToTheImagePlaneOfAMovedCamera) {
    platform::Engine engine;
    platform::Camera* camera = MainCamera({0, 5, -5}, {30, 0, 0});
    SceneNode* picture = SceneNode::Create("Picture");
    // The offset multiplies on the right of the camera's rotation, so the half turn is about the
    // camera's tilted up axis and not the world's.
    picture->AddComponent<CameraBillboard>()->rotationOffset = {0, 180, 0};
    engine.Step(kDt);
    EXPECT_TRUE(SameRotation(picture->Rotation(), camera->Node().Rotation() * Quat::Euler({0, 180, 0})));
    // Changes all three angles, roll included, to show that the rotation is taken anew in a later
    // frame.
    camera->Node().SetEulerAngles({10, -70, 5});
    engine.Step(kDt);
    EXPECT_TRUE(SameRotation(picture->Rotation(), camera->Node().Rotation() * Quat::Euler({0, 180, 0})));
}

TEST(Billboards, AUIBillboardRidesUnderTheCameraAboveItsParentAndGoesWhenTheParentGoes) {
    platform::Engine engine;
    platform::Camera* camera = MainCamera({0, 8, -6}, {45, 0, 0});
    SceneNode* crate = SceneNode::Create("Crate");
    crate->SetPosition({2, 0, 4});
    SceneNode* label = SceneNode::Create("Label", crate);
    label->AddComponent<platform::Canvas>()->renderMode = platform::CanvasRenderMode::WorldSpace;
    auto* billboard = label->AddComponent<UIBillboard>();
    // The move under the camera happens while the component is being added, before any frame has
    // run.
    EXPECT_EQ(label->Parent(), &camera->Node());
    EXPECT_TRUE(SameRotation(label->Rotation(), Quat::Identity())) << "moved with its world placement";
    // As the world rotation was kept, this is the inverse of the camera's rotation at that moment.
    // It then stays fixed, which is why the later check multiplies the new camera rotation by it.
    const Quat riding = label->LocalRotation();
    engine.Step(kDt);
    // The label follows the crate's position 1.5 up the world's y axis, although it now hangs
    // under the camera: 0 + 1.5 here, 2 + 1.5 = 3.5 after the move.
    EXPECT_EQ(label->Position(), Vec3(2, 1.5f, 4));
    crate->SetPosition({-1, 2, 7});
    camera->Node().SetEulerAngles({30, 25, 0});
    engine.Step(kDt);
    EXPECT_EQ(label->Position(), Vec3(-1, 3.5f, 7));
    EXPECT_TRUE(SameRotation(label->Rotation(), camera->Node().Rotation() * riding)) << "it turns with the camera";
    // The raw pointer would dangle once the label is destroyed; the Ref can still be asked.
    platform::Ref<UIBillboard> ref(billboard);
    // The label is no longer the crate's child, so it does not go along with it and must notice
    // the loss itself. That takes the second frame.
    crate->Destroy();
    engine.Step(kDt);  // the crate goes at the end of this frame
    engine.Step(kDt);  // the label sees it gone
    EXPECT_FALSE(ref.IsAlive());
    EXPECT_EQ(camera->Node().ChildCount(), 0u);
}

TEST(Billboards, ADirectionBillboardTurnsNinetyDegreesPerUnitAndLookAtCameraTakesTheCamerasOrientation) {
    platform::Engine engine;
    platform::Camera* camera = MainCamera({0, 5, -5}, {35, 20, 0});
    SceneNode* sign = SceneNode::Create("Sign");
    // The direction is scaled by 90 degrees per unit: y = 2 gives a yaw of 180.
    sign->AddComponent<DirectionBillboard>()->_direction = {0, 2, 0};
    SceneNode* face = SceneNode::Create("Face");
    // Placed off the camera's axis, so turning to face the camera's position would give a
    // different rotation from copying its orientation.
    face->SetPosition({3, 0, 3});
    face->AddComponent<LookAtCamera>();
    engine.Step(kDt);
    EXPECT_TRUE(SameRotation(sign->Rotation(), Quat::Euler({0, 180, 0})));
    EXPECT_TRUE(SameRotation(face->Rotation(), camera->Node().Rotation()));
    camera->Node().SetEulerAngles({60, -30, 0});
    engine.Step(kDt);
    EXPECT_TRUE(SameRotation(face->Rotation(), camera->Node().Rotation()));
}

TEST(Gradients, TheFourCornerColoursMakeAClampedTwoByTwoTextureForTheRawImageAndTheImage) {
    platform::Engine engine;
    // Four different colours, so swapped corners cannot pass. They also average to 0.5 in red,
    // green and blue, which the middle sample uses.
    const platform::Color leftDown{1, 0, 0, 1}, leftUp{0, 1, 0, 1}, rightDown{0, 0, 1, 1}, rightUp{1, 1, 1, 1};
    SceneNode* node = SceneNode::Create("Background");
    auto* raw = node->AddComponent<platform::RawImage>();
    auto* image = node->AddComponent<platform::Image>();
    auto* gradient = node->AddComponent<GradientColorize>();
    auto* spriteGradient = node->AddComponent<GradientColorizeSprite>();
    for (GradientColors* g : std::initializer_list<GradientColors*>{gradient, spriteGradient}) {
        g->LeftDownColor = leftDown, g->LeftUpColor = leftUp, g->RightDownColor = rightDown, g->RightUpColor = rightUp;
    }
    gradient->BackgroundRawImage = raw;
    spriteGradient->BackgroundImage = image;
    EXPECT_EQ(raw->runtimeTexture, nullptr) << "made when first started";
    engine.Step(kDt);
    ASSERT_NE(raw->runtimeTexture, nullptr);
    const platform::Texture2D& t = *raw->runtimeTexture;
    EXPECT_EQ(t.Width(), 2);
    EXPECT_EQ(t.Height(), 2);
    EXPECT_FALSE(t.MipMaps());
    EXPECT_EQ(t.wrapMode, platform::TextureWrapMode::Clamp);
    // Pixel x runs from left to right and y from down to up, so (0, 1) is the upper left corner.
    EXPECT_EQ(t.GetPixel(0, 0), leftDown);
    EXPECT_EQ(t.GetPixel(0, 1), leftUp);
    EXPECT_EQ(t.GetPixel(1, 0), rightDown);
    EXPECT_EQ(t.GetPixel(1, 1), rightUp);
    // With a repeating texture this corner would blend in colours from the opposite edges.
    EXPECT_EQ(t.Sample(0, 1), leftUp) << "clamped corners";
    EXPECT_EQ(t.Sample(0.5f, 0.5f), platform::Color(0.5f, 0.5f, 0.5f, 1)) << "the four colours meet in the middle";
    ASSERT_NE(image->runtimeSprite, nullptr);
    // The rect is 1 by 1 although the texture has two pixels a side; GetPixel reads the texture
    // itself, whatever the rect.
    EXPECT_EQ(image->runtimeSprite->rect.width, 1);
    EXPECT_EQ(image->runtimeSprite->rect.height, 1);
    EXPECT_EQ(image->runtimeSprite->pivot, platform::Vec2(0, 0));
    EXPECT_EQ(image->runtimeSprite->texture->GetPixel(1, 1), rightUp);
}

TEST(Setters, TheMaterialsGoOnEveryRendererAndColliderOfTheirGroupGatheredByReset) {
    platform::Engine engine;
    SceneNode* group = SceneNode::Create("Group");
    SceneNode* a = SceneNode::Create("A", group);
    // B hangs under A, so gathering has to reach below the group's direct children.
    SceneNode* b = SceneNode::Create("B", a);
    auto* ra = a->AddComponent<platform::MeshRenderer>();
    auto* rb = b->AddComponent<platform::MeshRenderer>();
    auto* ca = a->AddComponent<platform::BoxCollider>();
    auto* cb = b->AddComponent<platform::SphereCollider>();
    auto* materials = group->AddComponent<MaterialSetter>();
    auto* physics = group->AddComponent<PhysicsMaterialSetter>();
    // Runs after the renderers and colliders are in place, because SetMaterial works on the lists
    // gathered here.
    materials->Reset();
    physics->Reset();
    ASSERT_EQ(materials->_renderers.size(), 2u);
    ASSERT_EQ(physics->_colliders.size(), 2u);
    materials->_material.color = {0.2f, 0.4f, 0.6f, 0.5f};
    materials->_material.emission = 1;
    physics->_material.friction = 0.05f;
    physics->_material.bounciness = 0.9f;
    materials->SetMaterial();
    physics->SetMaterial();
    for (auto* r : {ra, rb}) {
        EXPECT_EQ(r->material.color, platform::Color(0.2f, 0.4f, 0.6f, 0.5f));
        EXPECT_FLOAT_EQ(r->material.emission, 1);
    }
    // The two colliders differ in type, so the list names their common base; a plain braced list
    // could not be deduced.
    for (platform::Collider* c : std::initializer_list<platform::Collider*>{ca, cb}) {
        EXPECT_FLOAT_EQ(c->Material().friction, 0.05f);
        EXPECT_FLOAT_EQ(c->Material().bounciness, 0.9f);
    }
}

}  // namespace
