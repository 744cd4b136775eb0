// Runner level pieces: defaults and the view's element lookup, built from content text.
#include <gtest/gtest.h>

#include "gameplay/session/LevelElements.h"
#include "platform/content/Template.h"
#include "platform/core/Engine.h"

namespace {

// Instantiates a small piece from JSON and checks that the view finds the element beside it, that
// the element's path leads to a node of the copy, and that unset fields hold their defaults.
TEST(GameElement, AViewFindsTheElementOnItsNodeAndTheElementKeepsItsDefaults) {
    platform::Engine engine;
    auto source = platform::Template::FromJson(
        R"({ "name": "Piece", "components": [ { "type": "GameElement", "_point": "Anchor" }, { "type": "GameElementView" } ],
             "children": [ { "name": "Anchor", "position": [0, 0, 5] } ] })",
        "piece");
    platform::SceneNode* copy = platform::Instantiate(*source);
    auto* view = copy->GetComponent<gameplay::GameElementView>();
    auto* element = copy->GetComponent<gameplay::GameElement>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Element(), element);
    EXPECT_EQ(element->Point(), copy->Find("Anchor"));
    // The JSON gives no size, so this is the element's default.
    EXPECT_EQ(element->Size(), platform::Vec3(10, 20, 10));
    // A freshly made data object, untouched by content.
    gameplay::LevelElementsData data;
    EXPECT_TRUE(data.randomOrder);
    EXPECT_TRUE(data.gameElements.empty());
}

}  // namespace
