/*
 * Exercises pooling from the bare pool upward. ObjectPool copies a template and keeps free copies
 * on a stack; PoolHandler files pools under text keys and records which pool each copy came from;
 * PoolInGame puts such a pool into a component that can tag copies with beacons and register them
 * in ComponentStorage. The fixture supplies the engine, an inactive template and a parent node.
 * Tests that need destroyed nodes to be really gone step the engine once after Destroy.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/config/Errors.h"
#include "framework/pooling/ComponentStorage.h"
#include "framework/pooling/IPoolable.h"
#include "framework/pooling/ObjectPool.h"
#include "framework/pooling/PoolBeacon.h"
#include "framework/pooling/PoolErrors.h"
#include "framework/pooling/PoolHandler.h"
#include "framework/pooling/PoolInGame.h"
#include "framework/pooling/PoolUtility.h"
#include "helpers/TestEngine.h"
#include "platform/content/Template.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"

namespace pooling_test {

// A pooled component with a setting, so a copy can be told from a default-made object.
class Spark final : public platform::Component {
public:
    int power = 0;
    // The name given here is also the key that sets the value in the JSON of the content template
    // test, so the two must stay equal.
    void VisitFields(platform::FieldVisitor& v) override { v.Field("power", power); }
};
SQUAD_REGISTER_COMPONENT(Spark);

// Never added to a node. It serves as the wrong type in lookups, which must then answer null or
// raise an error.
class Ember final : public platform::Component {};

class SparkPool final : public framework::PoolInGame<Spark> {};

namespace {

using framework::ComponentStorage;
using framework::KeyNotFoundError;
using framework::ObjectPool;
using framework::PoolError;
using framework::PoolHandler;
using platform::SceneNode;

class PoolingTest : public ::testing::Test {
protected:
    PoolingTest() {
        engine.Get().SetActiveScene(engine.Get().CreateScene("Game"));
        templateNode = SceneNode::Create("Spark");
        // Inactive, so a copy that came out active would show that the pool had switched it on.
        templateNode->SetActive(false);
        spark = templateNode->AddComponent<Spark>();
        // Differs from the default of 0, so a copy with 7 must have come from this template.
        spark->power = 7;
        holder = SceneNode::Create("Holder");
    }

    // Declared first, so it exists before the constructor body creates nodes. The pointers below
    // own nothing and dangle once their node is destroyed.
    squad_test::TestEngine engine;
    SceneNode* templateNode = nullptr;
    Spark* spark = nullptr;
    SceneNode* holder = nullptr;
};

TEST_F(PoolingTest, APoolMadeWithCountThreeHoldsThreeFreeCopiesUnderItsParent) {
    std::vector<Spark*> created;
    ObjectPool<Spark> pool;
    // The callback is run once for each copy made, which lets the test compare creation order with
    // the order of the parent's children.
    pool.Initialize(holder, 3, spark, [&](Spark& copy) { created.push_back(&copy); });

    EXPECT_EQ(pool.FreeCount(), 3u);
    EXPECT_EQ(pool.HandedOutCount(), 0u);
    ASSERT_EQ(created.size(), 3u);
    ASSERT_EQ(holder->ChildCount(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(holder->GetChild(i), &created[i]->Node());
        EXPECT_EQ(created[i]->power, 7) << "a copy of the template";
        EXPECT_NE(created[i], spark);
        EXPECT_FALSE(created[i]->Node().ActiveSelf()) << "the pool keeps the template's flag, it activates nothing";
    }
}

TEST_F(PoolingTest, TakeAndReturnIsLastInFirstOutAndThePoolGrowsPastItsCount) {
    ObjectPool<Spark> pool;
    pool.Initialize(holder, 2, spark);
    Spark& a = pool.Get();
    Spark& b = pool.Get();
    EXPECT_NE(&a, &b);
    EXPECT_EQ(pool.FreeCount(), 0u);

    // The free stack is empty while two copies are out: a new copy is made under the parent.
    Spark& c = pool.Get();
    EXPECT_EQ(c.Node().Parent(), holder);
    EXPECT_EQ(holder->ChildCount(), 3u);
    EXPECT_EQ(pool.HandedOutCount(), 3u);

    // A taker moves its copy elsewhere; returning puts it back under the pool's parent.
    SceneNode* elsewhere = SceneNode::Create("Elsewhere");
    b.Node().SetParent(elsewhere);
    pool.Return(&b);
    EXPECT_EQ(b.Node().Parent(), holder);
    pool.Return(&a);
    // b went back first and a second, so a lies on top of the free stack and b below it.
    EXPECT_EQ(&pool.Get(), &a) << "the copy returned last is handed out next";
    EXPECT_EQ(&pool.Get(), &b);
    EXPECT_EQ(pool.FreeCount(), 0u);
    EXPECT_EQ(holder->ChildCount(), 3u) << "no copy was made for a free one";
}

TEST_F(PoolingTest, ReturningTwiceOrReturningWhatThePoolNeverHandedOutChangesNothing) {
    ObjectPool<Spark> pool;
    pool.Initialize(holder, 1, spark);
    ObjectPool<Spark> other;
    other.Initialize(holder, 1, spark);
    Spark& out = pool.Get();
    // Handed out by the other pool, so this pool has to refuse it below even though it is a live
    // object of the right type.
    Spark& foreign = other.Get();
    pool.Return(&out);

    struct Case {
        const char* what;
        Spark* value;
    };
    // A Return that accepted any of these would lift FreeCount above 1, and a later Get could then
    // hand one object to two takers.
    for (const Case& c : {Case{"a copy already returned", &out}, Case{"a copy of another pool", &foreign},
                          Case{"the template", spark}, Case{"null", nullptr}}) {
        pool.Return(c.value);
        EXPECT_EQ(pool.FreeCount(), 1u) << c.what;
        EXPECT_EQ(pool.HandedOutCount(), 0u) << c.what;
    }
    // The refused copy is still out in its own pool: the failed Return did not change the other
    // pool either.
    EXPECT_TRUE(other.IsHandedOut(&foreign));
    EXPECT_EQ(&pool.Get(), &out);
    EXPECT_EQ(pool.FreeCount(), 0u) << "the copy returned twice is on the free stack once";
}

TEST_F(PoolingTest, DestroyedCopiesAreNeverHandedOutAgain) {
    ObjectPool<Spark> pool;
    pool.Initialize(holder, 2, spark);
    Spark& out = pool.Get();
    Spark& free = pool.Get();
    pool.Return(&free);
    // A Ref can be asked whether its object is still alive; the plain reference free cannot be
    // used for that after the Step.
    platform::Ref<Spark> freeRef = &free;
    // One copy is destroyed while it lies on the free stack and the other while it is handed out,
    // so both places where a pool keeps a copy are covered.
    free.Node().Destroy();
    out.Node().Destroy();
    pool.Return(&out);  // being destroyed: only forgotten
    // Must come after Return(&out), which still needs the object to exist. From here on, out and
    // free must not be used.
    engine.Get().Step(0.02f);
    EXPECT_FALSE(freeRef.IsAlive());
    EXPECT_EQ(pool.HandedOutCount(), 0u);

    // The free copy is dead, so the pool has to pass over it and make a new one, which is then the
    // parent's only child.
    Spark& fresh = pool.Get();
    EXPECT_TRUE(fresh.Node().IsChildOf(holder));
    EXPECT_EQ(fresh.power, 7);
    EXPECT_EQ(pool.FreeCount(), 0u);
    EXPECT_EQ(holder->ChildCount(), 1u);
}

TEST_F(PoolingTest, APoolWhoseParentIsGoneMakesItsCopiesAsSceneRoots) {
    ObjectPool<Spark> pool;
    pool.Initialize(holder, 2, spark);
    holder->Destroy();
    engine.Get().Step(0.02f);

    // The two prepared copies were children of holder and went with it, so this one is newly made
    // and has no parent to go under.
    Spark& copy = pool.Get();
    EXPECT_EQ(copy.Node().Parent(), nullptr);
    EXPECT_EQ(copy.Node().GetScene(), engine.Get().ActiveScene());
    // Returning works without a parent too, and the next Get hands out the same copy.
    pool.Return(&copy);
    EXPECT_EQ(&pool.Get(), &copy);
}

TEST_F(PoolingTest, APoolOfAContentTemplateCopiesItsRootWithTheAuthoredFlag) {
    // The second argument is the path that the error message further down quotes.
    std::shared_ptr<const platform::Template> tpl = platform::Template::FromJson(
        R"({"name": "Burst", "components": [{"type": "Spark", "power": 3}], "children": [{"name": "Glow"}]})",
        "Prefabs/Burst");
    ObjectPool<Spark> pool;
    pool.Initialize(holder, 1, tpl);
    Spark& copy = pool.Get();
    EXPECT_EQ(copy.power, 3);
    // The JSON sets no active flag and the copy is active, unlike copies of the fixture's inactive
    // template.
    EXPECT_TRUE(copy.Node().ActiveSelf());
    EXPECT_NE(copy.Node().Find("Glow"), nullptr);

    ObjectPool<Ember> wrong;
    try {
        wrong.Initialize(holder, 1, tpl);
        FAIL() << "a template without the pooled type on its root";
    } catch (const PoolError& e) {
        EXPECT_STREQ(e.what(), "The template Prefabs/Burst has no pooled component on its root");
    }
}

TEST_F(PoolingTest, ThePoolHandlerKeepsPoolsByKeyAndRemembersWhereEachCopyCameFrom) {
    EXPECT_FALSE(PoolHandler::HasPool("sparks"));
    ObjectPool<Spark>& pool = PoolHandler::AddPool(spark, "sparks", 2, holder);
    EXPECT_EQ(PoolHandler::Find<Spark>("sparks"), &pool);
    // Find answers null when the key exists but its pool serves another type. Get raises an error
    // for the same mismatch, as the next test checks.
    EXPECT_EQ(PoolHandler::Find<Ember>("sparks"), nullptr);

    Spark& copy = PoolHandler::Get<Spark>("sparks");
    EXPECT_TRUE(PoolHandler::IsHandedOut(copy.Node()));
    // No key is given: the handler finds the pool through the record it made in Get.
    PoolHandler::Return(&copy);
    EXPECT_FALSE(PoolHandler::IsHandedOut(copy.Node()));
    EXPECT_EQ(pool.FreeCount(), 2u);

    Spark& again = PoolHandler::Get<Spark>("sparks");
    // The form with a key must clear that record as well, or the node would still count as handed
    // out.
    PoolHandler::Return("sparks", &again);
    EXPECT_FALSE(PoolHandler::IsHandedOut(again.Node()));
    EXPECT_EQ(pool.FreeCount(), 2u);
}

TEST_F(PoolingTest, ThePoolHandlerRaisesItsErrorsToTheCaller) {
    PoolHandler::AddPool(spark, "sparks", 1, holder);
    Spark& direct = PoolHandler::Find<Spark>("sparks")->Get();  // taken past the handler: no record

    // Runs a call and turns its error into text. The prefix marks a KeyNotFoundError, so the
    // comparisons below check the error's type along with its message; an exception of another
    // type would escape and fail the test.
    auto message = [](auto call) -> std::string {
        try {
            call();
        } catch (const KeyNotFoundError& e) {
            return std::string("key not found: ") + e.what();
        } catch (const PoolError& e) {
            return e.what();
        }
        return "no error";
    };
    EXPECT_EQ(message([&] { PoolHandler::AddPool(spark, "sparks", 1, holder); }), "ERROR, KEY SETTED, POOLED CREATE BREAK");
    EXPECT_EQ(message([&] { PoolHandler::Get<Spark>("embers"); }), "Pool key not found");
    EXPECT_EQ(message([&] { PoolHandler::Return(&direct); }),
              "key not found: The object Spark was not handed out by a pool");
    // The unknown key is what gets reported here, although this object has no hand-out record
    // either.
    EXPECT_EQ(message([&] { PoolHandler::Return("embers", &direct); }), "key not found: Pool key not found: embers");
    EXPECT_EQ(message([&] { PoolHandler::Get<Ember>("sparks"); }), "The pool sparks serves Spark, not Ember");
    // A pool that cannot be made keeps no key.
    EXPECT_THROW(PoolHandler::AddPool<Spark>(static_cast<Spark*>(nullptr), "none", 1, holder),
                 framework::ArgumentNullException);
    // Had the failed attempt kept the key, a later correct AddPool with it would be refused as
    // already set.
    EXPECT_FALSE(PoolHandler::HasPool("none"));
}

TEST_F(PoolingTest, PoolsBelongToTheirEngine) {
    PoolHandler::AddPool(spark, "sparks", 1, holder);
    // The template and holder came from the engine before the restart, so only the key is looked
    // at afterwards.
    engine.Restart();
    EXPECT_FALSE(PoolHandler::HasPool("sparks"));
}

TEST_F(PoolingTest, ComponentStorageFindsTheFirstLiveRegistrationOfANode) {
    SceneNode* node = SceneNode::Create("Unit");
    Spark* first = node->AddComponent<Spark>();
    Spark* second = node->AddComponent<Spark>();
    EXPECT_EQ(ComponentStorage::GetElement<Spark>(*node), nullptr) << "no saver for the type yet";

    ComponentStorage::Add(*first);
    // Storage holds one entry for each node and type. While the first component lives, adding
    // another of the same type has no effect.
    ComponentStorage::Add(*second);
    EXPECT_EQ(ComponentStorage::GetElement<Spark>(*node), first) << "the first registration wins";
    // Asked with second but answered with first: the component only leads to its node, and the
    // node is what is looked up. The cast selects the overload that takes any component.
    EXPECT_EQ(ComponentStorage::GetElement<Spark>(static_cast<const platform::Component&>(*second)), first);
    EXPECT_EQ(ComponentStorage::GetElement<Spark>(node->InstanceId()), first);
    EXPECT_EQ(ComponentStorage::GetElement<Spark>(*holder), nullptr);
    EXPECT_EQ(ComponentStorage::GetElement<Ember>(*node), nullptr) << "registered per type";

    // No Step follows, so the entry must stop being handed out as soon as destruction is
    // requested.
    first->Destroy();
    EXPECT_EQ(ComponentStorage::GetElement<Spark>(*node), nullptr) << "a destroyed component is not handed out";
    ComponentStorage::Add(*second);
    EXPECT_EQ(ComponentStorage::GetElement<Spark>(*node), second) << "it no longer holds the node's entry";

    for (int form = 0; form < 3; ++form) {
        // Registered again in each round, because the round before removed the entry. The three
        // forms name the same node by reference, by component and by id.
        ComponentStorage::Add(*second);
        if (form == 0) ComponentStorage::Remove<Spark>(*node);
        if (form == 1) ComponentStorage::Remove<Spark>(static_cast<const platform::Component&>(*second));
        if (form == 2) ComponentStorage::Remove<Spark>(node->InstanceId());
        EXPECT_EQ(ComponentStorage::GetElement<Spark>(*node), nullptr) << "remove form " << form;
    }
    ComponentStorage::Remove<Ember>(*node);  // no saver: nothing to do
}

TEST_F(PoolingTest, APoolComponentTagsItsCopiesWithBeaconsThatReturnThem) {
    SparkPool* owner = SceneNode::Create("Pools")->AddComponent<SparkPool>();
    // The settings have to be in place before Initialize, which builds the pool from them.
    owner->PoolKey = "sparks";
    owner->PoolParent = holder;
    owner->InitializeCount = 2;
    owner->pooledObject = spark;
    // Must exist before Initialize, which writes an error-level entry even when it succeeds. That
    // entry and the one from twin make up the count of 2 at the end.
    platform::LogCapture log;
    owner->Initialize();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Initialize"));
    ASSERT_NE(owner->currentPool, nullptr);
    EXPECT_EQ(owner->currentPool->FreeCount(), 2u);

    Spark& copy = owner->GetObject();
    EXPECT_FALSE(PoolHandler::IsHandedOut(copy.Node())) << "taken from the pool directly";
    EXPECT_EQ(ComponentStorage::GetElement<Spark>(copy.Node()), &copy);
    auto* beaconHolder = ComponentStorage::GetElement<framework::PoolBeacon>(copy.Node());
    ASSERT_NE(beaconHolder, nullptr);
    EXPECT_EQ(beaconHolder, copy.Node().GetComponent<framework::PoolBeacon>());

    // Only the node is passed. Its beacon for Spark leads back to the pool, which matters here
    // because PoolHandler has no record of this copy.
    framework::PoolUtility::ReturnToPool_Beacon<Spark>(copy.Node());
    EXPECT_EQ(owner->currentPool->FreeCount(), 2u);
    EXPECT_FALSE(owner->currentPool->IsHandedOut(&copy));

    // Taken again: the node keeps its one PoolBeacon, with a new beacon in it.
    EXPECT_EQ(&owner->GetObject(), &copy);
    EXPECT_EQ(copy.Node().GetComponents<framework::PoolBeacon>().size(), 1u);
    // Fails although the node has a PoolBeacon, because that holds no beacon for Ember. The holder
    // on the next line has no PoolBeacon at all.
    EXPECT_THROW(framework::PoolUtility::ReturnToPool_Beacon<Ember>(copy.Node()), framework::NullReferenceError);
    EXPECT_THROW(framework::PoolUtility::ReturnToPool_Beacon<Spark>(*holder), framework::NullReferenceError);

    // A second component on the same key fails: keys are never released.
    SparkPool* twin = SceneNode::Create("Twin")->AddComponent<SparkPool>();
    twin->PoolKey = "sparks";
    twin->pooledObject = spark;
    // Destroying the first owner does not free the key, so twin cannot take it over.
    owner->Node().Destroy();
    EXPECT_THROW(twin->Initialize(), PoolError);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 2u) << "logged at every call";
}

TEST_F(PoolingTest, WithoutBeaconOrStorageAPoolComponentOnlyHandsOutCopies) {
    SparkPool* owner = SceneNode::Create("Pools")->AddComponent<SparkPool>();
    owner->PoolKey = "plain";
    // Nothing is prepared in advance, so GetObject has to make its copy on demand.
    owner->InitializeCount = 0;
    owner->needPoolBeacon = false;
    owner->needSaveCS = false;
    owner->pooledObject = spark;
    EXPECT_EQ(owner->InitializeCount, 0);
    platform::LogCapture log;
    owner->Initialize();
    Spark& copy = owner->GetObject();
    EXPECT_EQ(copy.Node().GetComponent<framework::PoolBeacon>(), nullptr);
    EXPECT_EQ(ComponentStorage::GetElement<Spark>(copy.Node()), nullptr);
    EXPECT_EQ(copy.Node().Parent(), nullptr) << "no pool parent: a root of the active scene";
    // The component takes the copy back itself, so no beacon is needed.
    owner->Return(&copy);
    EXPECT_EQ(owner->currentPool->FreeCount(), 1u);
}

TEST(PoolBehaviorDefaults, ANewPoolComponentHasTheDocumentedSettings) {
    squad_test::TestEngine engine;
    SparkPool* pool = SceneNode::Create("Pools")->AddComponent<SparkPool>();
    EXPECT_EQ(pool->PoolKey, "");
    EXPECT_FALSE(pool->PoolParent.IsAlive());
    EXPECT_EQ(pool->InitializeCount, 10);
    EXPECT_TRUE(pool->needPoolBeacon);
    EXPECT_TRUE(pool->needSaveCS);
    EXPECT_EQ(pool->currentPool, nullptr);
    // Initialize was never called, so there is no pool; asking for an object raises an error
    // instead of using a null pool.
    EXPECT_THROW(pool->GetObject(), PoolError);
}

}  // namespace
}  // namespace pooling_test
