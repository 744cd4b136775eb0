// A unit wears the selected skin: the colours of its look on its main, light and dark parts, the
// first look for an id without one, and a skin chosen while the unit is in play at the next frame.
#include <gtest/gtest.h>

#include "flow/stats/GlobalParameters.h"
#include "gameplay/squad/UnitSkin.h"
#include "helpers/TestEngine.h"
#include "platform/core/SceneNode.h"
#include "platform/render/MeshRenderer.h"

namespace {

using platform::Color;

struct SkinnedUnit {
    gameplay::UnitSkin* skin;
    platform::MeshRenderer* body;
    platform::MeshRenderer* belly;
    platform::MeshRenderer* foot;
};

platform::MeshRenderer* Part(platform::SceneNode* unit, const char* name) {
    platform::SceneNode* node = platform::SceneNode::Create(name);
    node->SetParent(unit);
    return node->AddComponent<platform::MeshRenderer>();
}

SkinnedUnit MakeUnit() {
    platform::SceneNode* unit = platform::SceneNode::Create("Unit");
    SkinnedUnit u{nullptr, Part(unit, "Body"), Part(unit, "Belly"), Part(unit, "Foot")};
    u.skin = unit->AddComponent<gameplay::UnitSkin>();
    u.skin->_looks = {{0, Color(0, 0, 1), Color(0.5f, 0.5f, 1), Color(0, 0, 0.5f)},
                      {1, Color(1, 0, 0), Color(1, 0.5f, 0.5f), Color(0.5f, 0, 0)}};
    u.skin->_mainParts = {platform::Ref<platform::MeshRenderer>(u.body)};
    u.skin->_lightParts = {platform::Ref<platform::MeshRenderer>(u.belly)};
    u.skin->_darkParts = {platform::Ref<platform::MeshRenderer>(u.foot)};
    return u;
}

void ExpectRgb(const platform::MeshRenderer* r, Color expected, const char* what) {
    Color c = r->GetColor();
    EXPECT_FLOAT_EQ(c.r, expected.r) << what;
    EXPECT_FLOAT_EQ(c.g, expected.g) << what;
    EXPECT_FLOAT_EQ(c.b, expected.b) << what;
}

TEST(UnitSkin, WearsTheSelectedLookTheFirstForAnUnknownIdAndFollowsAChoiceMadeInPlay) {
    squad_test::TestEngine test;
    flow::GlobalParameters::SkinID(1);
    SkinnedUnit unit = MakeUnit();
    unit.belly->SetAlpha(0.4f);  // a fading part keeps its fade
    test.Get().StepFrames(1, 1 / 60.f);
    ExpectRgb(unit.body, Color(1, 0, 0), "main part, skin 1");
    ExpectRgb(unit.belly, Color(1, 0.5f, 0.5f), "light part, skin 1");
    ExpectRgb(unit.foot, Color(0.5f, 0, 0), "dark part, skin 1");
    EXPECT_FLOAT_EQ(unit.belly->GetAlpha(), 0.4f);

    flow::GlobalParameters::SkinID(7);  // bought in the shop while the level runs; no look of its own
    test.Get().StepFrames(1, 1 / 60.f);
    ExpectRgb(unit.body, Color(0, 0, 1), "an id without a look wears the first");

    flow::GlobalParameters::SkinID(1);
    test.Get().StepFrames(1, 1 / 60.f);
    ExpectRgb(unit.foot, Color(0.5f, 0, 0), "back to skin 1");
    EXPECT_EQ(gameplay::UnitSkin().LookFor(0), nullptr) << "no looks, nothing to wear";
}

}  // namespace
