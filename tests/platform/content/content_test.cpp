/*
 * Exercises loading of scenes and templates from JSON text that each test writes to disk first. A
 * test writes its files, has SceneManager::LoadScene or Resources::Load with Instantiate turn them
 * into nodes, and then inspects fields, references and callbacks on the result. References are
 * written as node paths, optionally with a component type after a colon, and must end up pointing
 * at live objects in the same tree. The failure test feeds broken scenes over one good scene and
 * expects an error naming file, JSON path and cause, with the good scene left standing.
 */
#include <gtest/gtest.h>

#include "helpers/ContentComponents.h"
#include "helpers/ContentFixture.h"
#include "platform/content/ContentError.h"
#include "platform/content/Template.h"
#include "platform/core/Log.h"
#include "platform/reflect/Dump.h"
#include "platform/scene/SceneManager.h"

using namespace platform;
using testcontent::TestHealth;
using testcontent::Marker;

namespace {

// Squad's component refers to Unit1, Door and Path, which all appear later in the text, so
// references can only be resolved once every node has been built. Paths here start at a scene
// root, as in "Squad/Unit1".
const char* kSquadScene = R"({"nodes": [
  {"name": "Squad", "tag": "Player", "layer": 5, "position": [1, 2, 3], "rotation": [0, 90, 0],
   "components": [{"type": "TestHealth", "maxHealth": 40, "points": ["Squad/Unit1", "Path"],
                   "buddy": "Squad/Unit1:TestHealth", "tint": "#FF000080", "data": "Levels/Data1",
                   "price": {"$type": "GemPrice", "gems": 3},
                   "onDeath": [{"target": "Squad/Door", "operation": "SetActive", "arg": false},
                               {"target": "Squad/Unit1:TestHealth", "operation": "Heal", "arg": 5}]}],
   "children": [
     {"name": "Unit1", "components": [{"type": "TestHealth", "maxHealth": 10}]},
     {"name": "Door", "active": true, "components": [{"type": "Marker", "label": "door"}]}
   ]},
  {"name": "Path", "active": false}
]})";

class ContentTest : public ContentFixture {};

// LoadScene takes the bare name "Squad" and finds Scenes/Squad.json, while the data field finds
// its asset from "Levels/Data1" without the extension.
TEST_F(ContentTest, LoadsASceneWithPlacementComponentsFieldsAndReferences) {
    Write("Scenes/Squad.json", kSquadScene);
    Write("Levels/Data1.json", R"({"title": "Meadow", "waves": 4})");
    Scene& scene = SceneManager::LoadScene("Squad");
    ASSERT_EQ(scene.RootCount(), 2u);
    SceneNode* squad = scene.Find("Squad");
    ASSERT_NE(squad, nullptr);
    EXPECT_EQ(squad->Tag(), "Player");
    EXPECT_EQ(squad->Layer(), 5);
    EXPECT_FLOAT_EQ(squad->LocalPosition().z, 3);
    EXPECT_NEAR(squad->LocalEulerAngles().y, 90, 1e-3);
    EXPECT_FALSE(scene.Find("Path")->ActiveSelf());

    auto* h = squad->GetComponent<TestHealth>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->maxHealth, 40);
    // No engine step has run yet, so Awake must have been called exactly once during the load
    // itself.
    EXPECT_EQ(h->awakes, 1);
    // The last two hex digits of "#FF000080" are the alpha: 0x80 is 128, and 128 / 255 is about
    // 0.502.
    EXPECT_NEAR(h->tint.a, 128 / 255.f, 1e-6);
    ASSERT_EQ(h->points.size(), 2u);
    EXPECT_EQ(h->points[0].Get(), scene.Find("Squad/Unit1"));
    EXPECT_EQ(h->points[1].Get(), scene.Find("Path"));
    EXPECT_EQ(h->buddy.Get(), scene.Find("Squad/Unit1")->GetComponent<TestHealth>());
    ASSERT_TRUE(h->data);
    EXPECT_EQ(h->data->title, "Meadow");
    EXPECT_EQ(h->data->waves, 4);
    EXPECT_NE(DumpScene(scene).find("\"maxHealth\":40"), std::string::npos);
}

TEST_F(ContentTest, PolymorphicFieldsAndCallbackListsLoadAndInvokeInOrder) {
    Write("Scenes/Squad.json", kSquadScene);
    Scene& scene = SceneManager::LoadScene("Squad");
    auto* h = scene.Find("Squad")->GetComponent<TestHealth>();
    ASSERT_NE(h->price, nullptr);
    // Three gems are expected to cost 300, so the value shows that both the "$type" and the "gems"
    // member reached the object.
    EXPECT_EQ(h->price->Cost(), 300);
    EXPECT_NE(dynamic_cast<testcontent::GemPrice*>(h->price.get()), nullptr);

    std::vector<std::string> order;
    SceneNode* door = scene.Find("Squad/Door");
    TestHealth* unit = scene.Find("Squad/Unit1")->GetComponent<TestHealth>();
    // A listener added in code runs after the entries from the file. It therefore sees the door
    // already deactivated and records "door closed"; had it run first, the entry would read "door
    // open".
    h->onDeath.AddListener([&] { order.push_back(door->ActiveSelf() ? "door open" : "door closed"); });
    h->onDeath.Invoke();
    EXPECT_FALSE(door->ActiveSelf());
    EXPECT_EQ(unit->current, 5);
    EXPECT_EQ(order, std::vector<std::string>{"door closed"});

    // A gone target is skipped with a warning; the rest still runs.
    LogCapture log;
    // Without a Step the node is only marked as destroyed and its memory still stands. That
    // matters because the listener above reads door through a raw pointer again during the next
    // Invoke.
    door->Destroy();
    h->onDeath.Invoke();
    EXPECT_EQ(unit->current, 10);
    // Only the SetActive entry lost its target, and the capture began after the first Invoke, so
    // one warning is the exact count. Heal still ran, taking current from 5 to 10.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

// Inside a template, paths start below its own root: the child is "Body", not "Unit/Body". That
// lets the same text work wherever a copy is placed.
TEST_F(ContentTest, TemplateCopiesPointTheirInternalReferencesIntoTheCopy) {
    Write("Prefabs/Unit.json", R"({"name": "Unit", "components": [{"type": "TestHealth", "points": ["Body"], "buddy": "Body:TestHealth",
        "onDeath": [{"target": "Body", "operation": "SetActive", "arg": false}]}],
        "children": [{"name": "Body", "position": [0, 1, 0], "components": [{"type": "TestHealth", "maxHealth": 7}]}]})");
    auto tpl = Resources::Load<Template>("Prefabs/Unit");
    ASSERT_NE(tpl, nullptr);
    EXPECT_EQ(Resources::Load<Template>("Prefabs/Unit.json"), tpl);  // cached

    engine.CreateScene("Main");
    SceneNode* parent = SceneNode::Create("Parent");
    parent->SetPosition({10, 0, 0});
    SceneNode* a = Instantiate(*tpl, parent);
    // This overload takes a position and rotation and, with a null parent, makes the copy a root.
    SceneNode* b = Instantiate(*tpl, Vec3{0, 0, 5}, Quat(), nullptr);
    // Checking both copies catches references that still point into the prototype, or into the
    // copy made before.
    for (SceneNode* copy : {a, b}) {
        auto* h = copy->GetComponent<TestHealth>();
        SceneNode* body = copy->Find("Body");
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(h->awakes, 1);
        EXPECT_EQ(h->points[0].Get(), body);
        EXPECT_EQ(h->buddy.Get(), body->GetComponent<TestHealth>());
        EXPECT_EQ(body->GetComponent<TestHealth>()->maxHealth, 7);
        h->onDeath.Invoke();
        EXPECT_FALSE(body->ActiveSelf());
    }
    // The template gives its root no position, so the copy sits at its parent's x of 10; Body adds
    // its own y of 1 below it.
    EXPECT_FLOAT_EQ(a->Position().x, 10);
    EXPECT_FLOAT_EQ(a->Find("Body")->Position().y, 1);
    EXPECT_FLOAT_EQ(b->Position().z, 5);
    EXPECT_TRUE(tpl->Root().Find("Body")->ActiveSelf());  // the prototype is untouched

    // A copy of a live node: inside references follow, outside ones keep their target.
    a->GetComponent<TestHealth>()->points.push_back(parent);
    // The source now holds two points, its own Body and the outside node Parent. In the copy the
    // first becomes the copy's Body and the second is still Parent.
    SceneNode* c = Instantiate(*a);
    EXPECT_EQ(c->GetComponent<TestHealth>()->points[0].Get(), c->Find("Body"));
    EXPECT_EQ(c->GetComponent<TestHealth>()->points[1].Get(), parent);

    // A handle is used because the Step below frees the node, after which a raw pointer could not
    // be asked whether it is alive.
    Ref<SceneNode> body = c->Find("Body");
    c->Destroy();
    engine.Step(0.02f);
    EXPECT_FALSE(body.IsAlive());
    EXPECT_TRUE(a->Find("Body") != nullptr);
}

TEST_F(ContentTest, NodesMayBeInstancesOfTemplatesWithOverrides) {
    Write("Prefabs/Door.json", R"({"name": "Door", "components": [{"type": "Marker", "label": "door"}]})");
    Write("Scenes/Hall.json", R"({"nodes": [{"name": "Hall", "children": [
        {"template": "Prefabs/Door", "name": "Left", "position": [-1, 0, 0]},
        {"template": "Prefabs/Door", "name": "Right", "components": [{"type": "TestHealth", "buddy": "Hall/Left:TestHealth"}],
         "overrides": {".:Marker": {"label": "right door"}}}]}]})");
    // Replaces the first Door.json before anything is loaded, so both doors get a TestHealth as
    // well. Left needs it, since Right's buddy names "Hall/Left:TestHealth".
    Write("Prefabs/Door.json", R"({"name": "Door", "components": [{"type": "Marker", "label": "door"}, {"type": "TestHealth"}]})");
    Scene& scene = SceneManager::LoadScene("Hall");
    SceneNode* right = scene.Find("Hall/Right");
    ASSERT_NE(right, nullptr);
    // In the override key ".:Marker" the dot is the instance's own root and the part after the
    // colon picks the component. The override must not leak to Left, which keeps "door".
    EXPECT_EQ(right->GetComponent<Marker>()->label, "right door");
    EXPECT_EQ(scene.Find("Hall/Left")->GetComponent<Marker>()->label, "door");
    EXPECT_FLOAT_EQ(scene.Find("Hall/Left")->LocalPosition().x, -1);
    // Right has two TestHealth components, one from the template and one listed on the node. The
    // node's own comes last, hence back().
    EXPECT_EQ(right->GetComponents<TestHealth>().back()->buddy.Get(), scene.Find("Hall/Left")->GetComponent<TestHealth>());
}

// The path is compared in full, the message only as a fragment.
struct BrokenCase {
    const char* content;
    const char* path;
    const char* message;  // a fragment of the message
};

TEST_F(ContentTest, BrokenScenesFailAsAWholeWithTheExactLocation) {
    // An empty path goes with text that fails while being parsed, before any value can be located,
    // such as 1e999, which is beyond the range of a double. Faults met while using a template,
    // such as Loop containing itself, are reported at the scene's "template" member.
    const BrokenCase cases[] = {
        {R"({"nodes": [{"name": "A", "components": [{"type": "Nope"}]}]})", "/nodes/0/components/0/type", "unknown component type 'Nope'"},
        {R"({"nodes": [{"name": "A"}, {"name": "B", "components": [{"type": "TestHealth", "maxHealth": "lots"}]}]})", "/nodes/1/components/0/maxHealth", "expected an integer, got a string"},
        {R"({"nodes": [{"name": "A", "components": [{"type": "TestHealth", "maxHealt": 3}]}]})", "/nodes/0/components/0/maxHealt", "unknown field"},
        {R"({"nodes": [{"name": "A", "components": [{"type": "TestHealth", "points": ["A/Missing"]}]}]})", "/nodes/0/components/0/points/0", "dangling reference 'A/Missing'"},
        {R"({"nodes": [{"name": "A", "components": [{"type": "TestHealth", "buddy": "A:Marker"}]}]})", "/nodes/0/components/0/buddy", "dangling reference"},
        {R"({"nodes": [{"name": "A", "components": [{"type": "TestHealth", "price": {"$type": "Shells"}}]}]})", "/nodes/0/components/0/price/$type", "unknown $type 'Shells'"},
        {R"({"nodes": [{"name": "A", "components": [{"type": "TestHealth", "onDeath": [{"target": "A", "operation": "Fly"}]}]}]})", "/nodes/0/components/0/onDeath/0/operation", "no operation 'Fly'"},
        {R"({"nodes": [{"name": "A", "components": [{"type": "TestHealth", "onDeath": [{"target": "A:TestHealth", "operation": "Heal", "arg": "x"}]}]}]})", "/nodes/0/components/0/onDeath/0/arg", "an integer argument"},
        {R"({"nodes": [{"name": "A", "children": [{"name": "B", "layer": "Nowhere"}]}]})", "/nodes/0/children/0/layer", "unknown layer name"},
        {R"({"nodes": [{"name": "A", "position": [1, 2]}]})", "/nodes/0/position", "expected a vector"},
        {R"({"nodes": [{"name": "A", "colour": 1}]})", "/nodes/0/colour", "unknown node member"},
        {R"({"nodes": [{"name": "A", "template": "Prefabs/Missing"}]})", "/nodes/0/template", "no template"},
        {R"({"nodes": [{"name": "A",}]})", "", "malformed JSON"},
        {R"({"nodes": [{"name": "A", "position": [1e999, 0, 0]}]})", "", "number overflow"},
        {R"({"nodes": [{"name": "A", "template": "Prefabs/Loop"}]})", "/nodes/0/template", "contains itself"},
        {R"({"nodes": [{"template": "Prefabs/T", "overrides": {".:Marker": {"labl": "x"}}}]})", "/nodes/0/overrides/.:Marker/labl", "unknown field"},
    };
    Write("Prefabs/Loop.json", R"({"name": "L", "children": [{"template": "Prefabs/Loop"}]})");
    // T has a Marker so that the override finds its component and fails only on the misspelled
    // field "labl". "Prefabs/Missing" is left unwritten on purpose.
    Write("Prefabs/T.json", R"({"name": "T", "components": [{"type": "Marker"}]})");
    Write("Scenes/Good.json", R"({"nodes": [{"name": "Keep", "components": [{"type": "TestHealth"}]}]})");
    SceneManager::LoadScene("Good");
    for (const BrokenCase& c : cases) {
        Write("Scenes/Broken.json", c.content);
        try {
            SceneManager::LoadScene("Broken", LoadSceneMode::Single);
            ADD_FAILURE() << "loaded: " << c.content;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.JsonPath(), c.path) << e.what();
            EXPECT_NE(e.Message().find(c.message), std::string::npos) << e.what();
            EXPECT_NE(e.File().find("Scenes/Broken.json"), std::string::npos) << e.what();
        }
        // Stops the whole test at the first case that leaves an extra scene or loses Good, since
        // later cases rely on starting from that one scene.
        ASSERT_EQ(SceneManager::LoadedScenes().size(), 1u) << c.content;
        EXPECT_NE(SceneManager::GetSceneByName("Good")->Find("Keep"), nullptr);
    }
    engine.Step(0.02f);  // the failed builds left nothing behind that could wake up
}

}  // namespace
