/*
 * Covers the ways of holding a single instance: components found in the scene, components moved to
 * a persistent container, plain objects made by a creator, registered classes listed by name, and
 * objects restored from a store. The scene tests create an engine first and step it to let
 * destruction finish. The others work on state shared by the process, so the test using a store
 * and callbacks undoes its changes at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/config/Errors.h"
#include "framework/config/MonoSingleton.h"
#include "framework/config/SerializableSingleton.h"
#include "framework/config/SingletonUtility.h"
#include "framework/config/StaticInstance.h"
#include "persistence/RawStore.h"
#include "platform/core/Engine.h"
#include "platform/reflect/FieldVisitor.h"

namespace singletontest {

class Hud final : public framework::StaticInstance<Hud> {};
class Keeper final : public framework::MonoSingleton<Keeper> {
public:
    // Counts the initialisation hook, so that moving the node under the container can be shown not
    // to run it again.
    int initialized = 0;
protected:
    void InitializeOverride() override { ++initialized; }
};
class Counter {
public:
    int value = 0;
};
class Marked {};
class AbstractMarked {
public:
    // The pure virtual F below keeps this class from being instantiated. It is registered all the
    // same, to show that the list leaves such classes out.
    virtual ~AbstractMarked() = default;
    virtual void F() = 0;
};
class Profile final : public framework::SerializableSingleton<Profile> {
public:
    int level = 0;
    void VisitFields(platform::FieldVisitor& v) { v.Field("level", level); }
    // Exposes the class name, which is also the key the saved text is looked up under.
    static const std::string& Name() { return ClassName(); }
};

}  // namespace singletontest

SQUAD_SINGLETON(singletontest::Marked);
SQUAD_SINGLETON(singletontest::AbstractMarked);

namespace {

using namespace singletontest;
using platform::Engine;
using platform::SceneNode;

TEST(StaticInstanceTest, FindsAnUnstoredObjectInTheSceneAndThrowsWhenThereIsNone) {
    Engine engine;
    try {
        Hud::Instance();
        FAIL() << "expected an error";
    } catch (const framework::NullReferenceError& e) {
        EXPECT_STREQ(e.what(), "[singletontest::Hud] Instance not found!");
    }
    Hud* hud = SceneNode::Create("Hud")->AddComponent<Hud>();
    EXPECT_TRUE(Hud::InstanceExists());
    hud->Node().Destroy();
    // The step lets the requested destruction finish before the instance is asked for again.
    engine.Step(0.016f);
    EXPECT_FALSE(Hud::InstanceExists());

    // An instance that never initialised (its node was inactive) is found but not stored.
    SceneNode* node = SceneNode::Create("Later");
    node->SetActive(false);
    Hud* later = node->AddComponent<Hud>();
    node->SetActive(true);
    later->OnDestroy();  // forget the stored instance again, as a destroyed one would
    EXPECT_FALSE(Hud::InstanceExists());
    // Instance finds the component by searching the scene. The check after it shows that such a
    // find is returned without being stored.
    EXPECT_EQ(&Hud::Instance(), later);
    EXPECT_FALSE(Hud::InstanceExists());
}

TEST(MonoSingletonTest, MovesUnderThePersistentContainerAndALaterOneReplacesTheStoredInstance) {
    Engine engine;
    Keeper* first = SceneNode::Create("First")->AddComponent<Keeper>();
    SceneNode& container = framework::SingletonUtility::GetSingletonContainer();
    EXPECT_EQ(container.Name(), "Singletons");
    // Adding the component is enough to move its node under the container, which lives in the
    // persistent scene.
    EXPECT_EQ(first->Node().Parent(), &container);
    EXPECT_EQ(container.GetScene(), &engine.PersistentScene());
    EXPECT_EQ(first->initialized, 1);

    Keeper* second = SceneNode::Create("Second")->AddComponent<Keeper>();
    // The stored instance is now the later one. The earlier is neither destroyed nor detached, so
    // the container ends up with two children.
    EXPECT_EQ(&Keeper::Instance(), second);
    engine.Step(0.016f);
    EXPECT_TRUE(platform::Ref<Keeper>(first).IsAlive());  // the earlier one stays
    EXPECT_EQ(container.ChildCount(), 2u);

    // Destroying a singleton that is alone on its node takes the node along.
    platform::Ref<SceneNode> secondNode(&second->Node());
    second->Destroy();
    engine.Step(0.016f);
    EXPECT_FALSE(secondNode.IsAlive());
}

TEST(SingletonUtilityTest, ReusesAnExistingContainerAndChildNodes) {
    Engine engine;
    // Created before the container is first requested, so the utility has to adopt this node by
    // its name instead of making another.
    SceneNode* existing = SceneNode::Create("Singletons");
    SceneNode& container = framework::SingletonUtility::GetSingletonContainer();
    EXPECT_EQ(&container, existing);
    SceneNode& a = framework::SingletonUtility::GetOrCreateSingletonChildObject("Audio");
    // The second request for the same name returns the child made by the first.
    SceneNode& b = framework::SingletonUtility::GetOrCreateSingletonChildObject("Audio");
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(a.Parent(), existing);
}

TEST(SingletonUtilityTest, CallsTheCreatorOncePerType) {
    int calls = 0;
    auto creator = [&] {
        ++calls;
        return std::make_shared<Counter>();
    };
    // The creator runs for the first request only. This relies on no Counter having been stored
    // under its type earlier in the process.
    Counter& one = framework::SingletonUtility::GetInstance<Counter>(creator);
    Counter& two = framework::SingletonUtility::GetInstance<Counter>(creator);
    EXPECT_EQ(&one, &two);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(&framework::Singleton<Counter>::Instance(), &framework::Singleton<Counter>::Instance());
}

TEST(SingletonAttributeTest, ListsRegisteredConcreteClassesBySimpleName) {
    auto names = framework::SingletonAttribute::GetListOfSingletonClassNames();
    // Names are listed without their namespace, hence "Marked".
    EXPECT_NE(std::find(names.begin(), names.end(), "Marked"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "AbstractMarked"), names.end());
}

TEST(SerializableSingletonTest, LoadsTheObjectSavedUnderItsClassNameAndRaisesRegistrationCallbacks) {
    persistence::MemoryStore store;
    // The process keeps a pointer to this local store, so it is reset to null at the end, before
    // the store goes out of scope.
    persistence::SetProcessStore(&store);
    EXPECT_EQ(Profile::Name(), "Profile");
    // Must be written before the first call of Instance, which reads the saved level 5.
    store.SetString("Profile", R"({"level":5})");
    ASSERT_NE(Profile::Instance(), nullptr);
    EXPECT_EQ(Profile::Instance()->level, 5);
    // Serves only to call the registration methods; the object being registered is the separate
    // one below.
    Profile registrar;
    auto instance = std::make_shared<Profile>();
    std::shared_ptr<Profile> heard;
    // The callback refers to a local variable and the list is static, so the list is cleared
    // before the test returns.
    Profile::Registered.push_back([&](const std::shared_ptr<Profile>& p) { heard = p; });
    // Registering replaces the instance loaded from the store. Callbacks are raised by the
    // separate call that follows.
    registrar.RegisterInternal(instance);
    registrar.InvokeRegistrationCallback(instance);
    EXPECT_EQ(Profile::Instance(), instance);
    EXPECT_EQ(heard, instance);
    Profile::Registered.clear();
    persistence::SetProcessStore(nullptr);
}

}  // namespace
