// Saveable scene state: a SaveNode saves every SaveableEntity's components into one file and a
// later start of the game puts every node back; PathSaver's trail and TransformRecorder's
// hierarchy records.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "persistence/scene/PathSaver.h"
#include "persistence/scene/SaveNode.h"
#include "persistence/scene/SaveableEntity.h"
#include "persistence/scene/SaveableTransform.h"
#include "persistence/scene/TransformRecorder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneNode.h"
#include "helpers/TestEngine.h"
#include "tests/persistence/SaveFilesFixture.h"

namespace {

using namespace persistence;
using platform::Quat;
using platform::SceneNode;
using platform::Vec3;

// The local placement a node is given before saving and must have again after loading.
struct Placement {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
};

// Each position, rotation and scale differs from what a new node starts with, so a part that was
// not restored shows up as a failure.
const std::vector<std::pair<std::string, Placement>> kSaved = {
    {"crate", {{1, 2, 3}, Quat::Euler(0, 90, 0), {2, 2, 2}}},
    {"door", {{-4, 0, 0.5f}, Quat::Euler(10, 0, 30), {1, 3, 1}}},
};

// A scene (build index 2) with one saveable entity per name, each with a SaveableTransform and a
// PathSaver, and a SaveNode.
struct SaveScene {
    // The scene stays with the engine, and this struct holds plain pointers into it. That is why
    // the tests build a new SaveScene after engine.Restart() instead of using the old one.
    explicit SaveScene(platform::Engine& engine, const std::vector<std::string>& ids) {
        platform::Scene& scene = engine.CreateScene("Level2", 2);
        engine.SetActiveScene(scene);
        for (const std::string& id : ids) {
            SceneNode* node = SceneNode::CreateIn(scene, id);
            // The node's name and the entity's id are the same string, so Node(id) finds the node
            // that the saved entry of that id describes.
            node->AddComponent<SaveableEntity>()->_id = id;
            node->AddComponent<SaveableTransform>();
            node->AddComponent<PathSaver>();
            nodes.push_back(node);
        }
        // The saver's node is left out of the list and has no SaveableEntity, so it adds no entry
        // of its own to the file.
        saver = SceneNode::CreateIn(scene, "Saver")->AddComponent<SaveNode>();
    }
    // Returns the first node of that name, or nullptr. When two share a name, the second can be
    // reached only through its index in nodes.
    SceneNode* Node(const std::string& name) const {
        for (SceneNode* n : nodes)
            if (n->Name() == name) return n;
        return nullptr;
    }
    std::vector<SceneNode*> nodes;
    SaveNode* saver;
};

// The parameter is the name of the serializer the engine is set up with, so each TEST_P runs once
// per save format.
class SaveableSceneState : public ::testing::TestWithParam<const char*> {
protected:
    squad_test::SaveFilesEngine engine{GetParam()};
};

// The first scene writes the file and goes out of scope; a second, built after the restart with
// untouched nodes, must get its placements from that file alone.
TEST_P(SaveableSceneState, EveryNodeIsBackInPlaceAfterARestart) {
    std::string path;
    {
        SaveScene scene(engine.Get(), {"crate", "door"});
        // The components start here, and each PathSaver makes its first capture while the nodes
        // are still at their initial placement.
        engine.Get().Step(0.016f);
        // Both moves are long enough for a new capture: about 3.7 for the crate and 4.0 for the
        // door, where PathSaverTrail below shows that 1.2 suffices. The capture matters because
        // PathSaver also moves its node on restore, to the last state of its trail; a stale trail
        // could undo what SaveableTransform restored.
        for (const auto& [id, p] : kSaved) {
            scene.Node(id)->SetLocalPosition(p.position);
            scene.Node(id)->SetLocalRotation(p.rotation);
            scene.Node(id)->SetLocalScale(p.scale);
        }
        engine.Get().Step(0.016f);  // each PathSaver records the new placement as its trail's last
        scene.saver->Save();
        path = scene.saver->SavePath();
        EXPECT_EQ(path, scene.saver->_backend.GetFullPath("SaveData"));

        // The file holds one entry per entity plus the scene's build index.
        std::optional<SaveValue> saved = scene.saver->_backend.LoadTree(path);
        ASSERT_TRUE(saved && saved->Is<SaveObject>());
        const SaveObject& collection = *saved->As<SaveObject>();
        // Three members: crate, door and lastSceneBuildIndex.
        ASSERT_EQ(collection.members.size(), 3u);
        EXPECT_TRUE(*collection.Find("lastSceneBuildIndex") == SaveValue(int32_t{2}));
        const SaveObject* crate = collection.Find("crate")->As<SaveObject>();
        ASSERT_TRUE(crate);
        // Within an entity's entry the state of each component is keyed by its type name,
        // namespace included.
        EXPECT_TRUE(crate->Find("persistence::SaveableTransform"));
        EXPECT_TRUE(crate->Find("persistence::PathSaver"));
    }
    engine.Restart();
    SaveScene scene(engine.Get(), {"crate", "door"});
    // Lets the new components start before loading, so their first capture comes before the
    // restored state and not after it.
    engine.Get().Step(0.016f);
    // Capturing begins after the scene is set up, so the zero count at the end covers the load and
    // the checks after it.
    platform::LogCapture log;
    scene.saver->Load();
    for (const auto& [id, p] : kSaved) {
        SCOPED_TRACE(id);
        EXPECT_EQ(scene.Node(id)->LocalPosition(), p.position);
        EXPECT_EQ(scene.Node(id)->LocalRotation(), p.rotation);
        EXPECT_EQ(scene.Node(id)->LocalScale(), p.scale);
        // The component's own record must follow the loaded state too, not just the node.
        EXPECT_EQ(scene.Node(id)->GetComponent<SaveableTransform>()->LastData().LocalPosition, p.position);
    }
    EXPECT_EQ(log.Count(platform::LogLevel::Error) + log.Count(platform::LogLevel::Warning), 0u);
}

TEST_P(SaveableSceneState, MissingAndDuplicateEntitiesAreLogged) {
    SaveScene first(engine.Get(), {"crate", "door", "door"});
    // Index 2 is the second door; Node("door") would return the first.
    first.nodes[2]->SetLocalPosition({9, 9, 9});
    platform::LogCapture log;
    first.saver->Save();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                             "SaveNode: more than one entity has the id \"door\"; the state of door replaces the other"));

    // Only the crate is in the next scene: it is restored, the door's entry stays in the file.
    engine.Restart();
    SaveScene second(engine.Get(), {"crate"});
    // Drops the messages of the first save, so that the next check sees just those of the load.
    log.Clear();
    second.saver->Load();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning,
                             "SaveNode: no entity with the id \"door\" is loaded; its saved state is kept"));
    second.Node("crate")->SetLocalPosition({5, 5, 5});
    // This save happens with no door in the scene. It must write the crate anew and still carry
    // over the door's entry from the earlier file.
    second.saver->Save();
    // The object is copied because the tree from LoadTree is a temporary that is gone after this
    // statement; a pointer into it would dangle.
    const SaveObject collection = *second.saver->_backend.LoadTree(second.saver->SavePath())->As<SaveObject>();
    EXPECT_TRUE(collection.Find("door"));
    EXPECT_TRUE(collection.Find("crate"));
}

TEST_P(SaveableSceneState, ADamagedSaveFileLoadsAsAnEmptyCollection) {
    SaveScene scene(engine.Get(), {"crate"});
    scene.Node("crate")->SetLocalPosition({1, 1, 1});
    // Nothing has been saved yet and an ofstream creates no folders, so the folder has to be made
    // first.
    std::filesystem::create_directories(scene.saver->_backend.GetDirectoryPath());
    // The stream is a temporary, so the bytes are flushed and the file is closed before Load opens
    // it.
    std::ofstream(scene.saver->SavePath()) << "\x01 not a save";
    platform::LogCapture log;
    scene.saver->Load();
    // A failed load must leave the nodes where they were instead of resetting them.
    EXPECT_EQ(scene.Node("crate")->LocalPosition(), (Vec3{1, 1, 1}));
    EXPECT_GE(log.Count(platform::LogLevel::Error), 1u);
    scene.saver->Save();  // replaces the damaged file
    EXPECT_TRUE(scene.saver->_backend.LoadTree(scene.saver->SavePath())->As<SaveObject>()->Find("crate"));
}

// The lambda ends each test's name with its serializer, such as
// EveryNodeIsBackInPlaceAfterARestart/XmlSerializer, instead of an index. Such names must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Serializers, SaveableSceneState, ::testing::Values("JsonSerializer", "BinarySerializer", "XmlSerializer"),
                         [](const ::testing::TestParamInfo<const char*>& param) { return std::string(param.param); });

// The parent is turned and shifted so that local and world placement differ. Had the world
// position been captured, the child would come back with x near 10.7 (10 plus the cosine of 45
// degrees) instead of 1.
TEST(SaveableTransformState, RestoresTheLocalPlacementUnderARotatedParent) {
    squad_test::SaveFilesEngine engine("JsonSerializer");
    SceneNode* parent = SceneNode::Create("Parent");
    parent->SetLocalRotation(Quat::Euler(0, 45, 0));
    parent->SetLocalPosition({10, 0, 0});
    SceneNode* child = SceneNode::Create("Child", parent);
    auto* saveable = child->AddComponent<SaveableTransform>();
    child->SetLocalPosition({1, 0, 0});
    child->SetLocalRotation(Quat::Euler(0, 30, 0));
    const SaveValue state = saveable->CaptureState();
    child->SetLocalPosition({0, 5, 0});
    child->SetLocalRotation(Quat{});
    saveable->RestoreState(state);
    EXPECT_EQ(child->LocalPosition(), (Vec3{1, 0, 0}));
    EXPECT_EQ(child->LocalRotation(), Quat::Euler(0, 30, 0));
}

TEST(PathSaverTrail, CapturesOnlyAfterMovingFartherThanTheMinimumDistance) {
    squad_test::SaveFilesEngine engine("JsonSerializer");
    SceneNode* node = SceneNode::Create("Mover");
    auto* path = node->AddComponent<PathSaver>();
    engine.Get().Step(0.016f);
    ASSERT_EQ(path->SavedStates().size(), 1u);  // the capture on start
    // Together the two moves bracket the minimum distance: 0.5 from the capture at the origin adds
    // nothing, 1.2 adds a state.
    node->SetLocalPosition({0.5f, 0, 0});
    engine.Get().Step(0.016f);
    EXPECT_EQ(path->SavedStates().size(), 1u);
    node->SetLocalPosition({1.2f, 0, 0});
    engine.Get().Step(0.016f);
    ASSERT_EQ(path->SavedStates().size(), 2u);
    EXPECT_EQ(path->SavedStates().back().LocalPosition, (Vec3{1.2f, 0, 0}));

    const SaveValue trail = path->CaptureState();
    // No step follows this move, so it is not captured. Restoring then puts the node at the
    // trail's last state, 1.2, and not at its first.
    node->SetLocalPosition({7, 7, 7});
    path->RestoreState(trail);
    EXPECT_EQ(node->LocalPosition(), (Vec3{1.2f, 0, 0}));
    path->RestoreState(SaveValue{});  // no trail: nothing moves
    EXPECT_EQ(node->LocalPosition(), (Vec3{1.2f, 0, 0}));
    EXPECT_TRUE(path->SavedStates().empty());
}

TEST(TransformRecorderRecords, LoadingPutsEveryChildBack) {
    squad_test::SaveFilesEngine engine("JsonSerializer");
    std::filesystem::create_directories(engine.ContentFolder() / "Data");
    // The container is an asset found by its path without the extension. An empty record has to
    // exist there so that _container has an object for RecordTransforms to fill.
    std::ofstream(engine.ContentFolder() / "Data" / "Recorded.json") << "{}";
    SceneNode* root = SceneNode::Create("Root");
    SceneNode* a = SceneNode::Create("A", root);
    SceneNode* b = SceneNode::Create("B", root);
    SceneNode* leaf = SceneNode::Create("Leaf", a);
    a->SetLocalPosition({1, 0, 0});
    b->SetLocalScale({2, 2, 2});
    leaf->SetLocalRotation(Quat::Euler(0, 0, 90));
    auto* recorder = root->AddComponent<TransformRecorder>();
    recorder->_container.SetPath("Data/Recorded");
    recorder->RecordTransforms();
    const TransformNode& record = recorder->_container->ParentNode;
    ASSERT_TRUE(record.ChildrenTransformsData);
    // A and B; Leaf is a child of A and belongs in A's own record.
    EXPECT_EQ(record.ChildrenTransformsData->size(), 2u);
    EXPECT_FALSE((*record.ChildrenTransformsData)[1].ChildrenTransformsData);  // B has no children

    // Every part of each child is changed, so values that were never set before recording, such as
    // Leaf's position, must come back as well.
    for (SceneNode* n : {a, b, leaf}) {
        n->SetLocalPosition({9, 9, 9});
        n->SetLocalRotation(Quat::Euler(45, 45, 45));
        n->SetLocalScale({5, 5, 5});
    }
    recorder->LoadTransforms();
    EXPECT_EQ(a->LocalPosition(), (Vec3{1, 0, 0}));
    EXPECT_EQ(b->LocalScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(leaf->LocalRotation(), Quat::Euler(0, 0, 90));
    EXPECT_EQ(leaf->LocalPosition(), (Vec3{0, 0, 0}));
}

TEST(TransformRecorderRecords, TheRecordInTheGamesContentLoads) {
    squad_test::TestEngine engine;  // the game's content
    platform::AssetRef<TransformDataContainer> record("SceneState/TransformDataContainer");
    // ASSERT stops the test if the asset did not load, before the lines below reach through it.
    ASSERT_TRUE(record.Get());
    ASSERT_TRUE(record->ParentNode.ChildrenTransformsData);
    ASSERT_EQ(record->ParentNode.ChildrenTransformsData->size(), 1u);
    EXPECT_EQ((*record->ParentNode.ChildrenTransformsData)[0].NodeTransformData.LocalPosition, (Vec3{0, 0, 2}));
    EXPECT_EQ(record->ParentNode.NodeTransformData.LocalScale, (Vec3{1, 1, 1}));
}

}  // namespace
