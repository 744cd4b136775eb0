/*
 * Checks that choosing a visual variant switches scene objects, sky and fog together and stores
 * the choice, and that locks, progress and skins are kept in the player store. The variant cases
 * write content files, tag nodes with a variant, step the engine so that components start, and
 * then compare what is active, rendered and stored. The visual config is changed in place, so the
 * fixture keeps a copy and puts it back afterwards. The skin cases build on the same fixture and
 * add skins whose locks come from different sources.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "flow/stats/GlobalParameters.h"
#include "helpers/ContentFixture.h"
#include "helpers/TempFolder.h"
#include "meta/visual/PlayerSkins.h"
#include "meta/visual/UnlockableVisualData.h"
#include "meta/visual/VisualLook.h"
#include "meta/visual/VisualManager.h"
#include "meta/visual/VisualVariant.h"
#include "persistence/RawStore.h"
#include "platform/render/RenderSettings.h"
#include "platform/store/PlayerStore.h"

namespace {

using meta::VisualData;
using meta::VisualManager;
using platform::SceneNode;

// Variants A, B and C (A selected from the start, each with its own sky and fog) and an outsider
// that is not in the list, in a content folder of their own; the player store in a fresh folder.
class VisualVariantsTest : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        Write("Configs/SaveConfig.json", R"({"Backend": {"$type": "KeyValueSaveService"}})");
        Write("Configs/VisualConfig.json", R"({})");
        // Colour and fog start differ per variant (10, 20, 30 and 40), so the render settings
        // alone tell which variant is in force.
        const char* looks[] = {"#FF0000", "#00FF00", "#0000FF", "#FFFFFF"};
        const char* names[] = {"A", "B", "C", "Outsider"};
        for (int i = 0; i < 4; ++i)
            Write(std::string("Meta/Visuals/") + names[i] + ".json",
                  std::string(R"({"Sky": {"Enabled": true, "Material": {"color": ")") + looks[i] +
                      R"("}}, "Fog": {"Enabled": true, "Color": ")" + looks[i] + R"(", "StartDistance": )" +
                      std::to_string(10 * (i + 1)) + R"(, "EndDistance": 200}})");
        // Asked for only after VisualConfig.json has been written above.
        config = VisualManager::Config();
        // Copies of the values, because UseVariants overwrites both fields in the config itself.
        saved = {config->_allVisualVatiantsInGame, config->_selectedFromStart};
        UseVariants({"A", "B", "C"}, "A");
        Restart();
    }
    void TearDown() override {
        config->_allVisualVatiantsInGame = saved.first;
        config->_selectedFromStart = saved.second;
        ContentFixture::TearDown();
    }
    void Restart() {  // the store opens again, as in a new run
        // Only the open store is dropped; the folder keeps its files, so values saved before are
        // there when the store is opened again.
        platform::PlayerStore::Reset();
        platform::StoreLocation::SetDataDir(store.Path());
    }
    // The start variant is not checked against the list, which lets a case choose one that lies
    // outside it.
    void UseVariants(const std::vector<std::string>& names, const std::string& start) {
        config->_allVisualVatiantsInGame.clear();
        for (const auto& n : names) config->_allVisualVatiantsInGame.emplace_back("Meta/Visuals/" + n);
        config->_selectedFromStart = platform::AssetRef<VisualData>("Meta/Visuals/" + start);
    }
    // The checks compare these pointers directly, so they rely on Resources returning the same
    // object each time a path is loaded.
    static std::shared_ptr<VisualData> Variant(const std::string& name) {
        return platform::Resources::Load<VisualData>("Meta/Visuals/" + name);
    }
    // The first letter of the node's name picks the variant, so "A1" and "A2" both belong to A.
    SceneNode* Tagged(const std::string& name) {
        SceneNode* node = SceneNode::Create(name);
        node->AddComponent<meta::VisualVariant>()->Visual(Variant(name.substr(0, 1)));
        return node;
    }
    // The default of -99 is no valid position, which keeps "never stored" apart from a stored 0.
    int StoredIndex() { return platform::PlayerStore::Instance().GetInt(VisualManager::SaveKey, -99); }

    meta::VisualConfig* config = nullptr;
    std::pair<std::vector<platform::AssetRef<VisualData>>, platform::AssetRef<VisualData>> saved;
    squad_test::TempFolder store;
};

TEST_F(VisualVariantsTest, AFreshInstallShowsTheStartVariantsObjectsSkyAndFog) {
    SceneNode* a1 = Tagged("A1");
    SceneNode* a2 = Tagged("A2");
    SceneNode* b = Tagged("B1");
    SceneNode::Create("Camera")->AddComponent<meta::VisualLook>();
    // No selection is made in this case; the components start in this step and take up the
    // configured start variant.
    engine.Step(0.02f);

    EXPECT_EQ(VisualManager::SelectedVisual(), Variant("A"));
    EXPECT_TRUE(a1->ActiveSelf());
    EXPECT_TRUE(a2->ActiveSelf());
    EXPECT_FALSE(b->ActiveSelf());
    const auto& render = platform::RenderSettings::Current();
    EXPECT_EQ(render.skyColor, platform::Color(1, 0, 0, 1));
    EXPECT_TRUE(render.fog);
    EXPECT_EQ(render.fogColor, platform::Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(render.fogStartDistance, 10);
    EXPECT_EQ(StoredIndex(), -99);  // nothing stored until a selection is made
}

TEST_F(VisualVariantsTest, NextVisualCyclesStoresThePositionAndSwitchesObjectsSkyAndFog) {
    SceneNode* a = Tagged("A1");
    SceneNode* b = Tagged("B1");
    SceneNode* c = Tagged("C1");
    SceneNode::Create("Camera")->AddComponent<meta::VisualLook>();
    engine.Step(0.02f);
    std::vector<std::string> announced;
    auto subscription = VisualManager::OnChangeVisual.Add(
        [&](const std::shared_ptr<VisualData>& v) { announced.push_back(v->Name()); });

    struct Step {
        int stored;
        SceneNode* shown;
        platform::Color sky;
        float fogStart;
    };
    // From A at position 0 the steps go to 1 and 2 and then wrap to 0. Each row gives the stored
    // position, the one node left active, and the sky colour and fog start of that variant.
    const Step steps[] = {{1, b, {0, 1, 0, 1}, 20}, {2, c, {0, 0, 1, 1}, 30}, {0, a, {1, 0, 0, 1}, 10}};
    for (const Step& s : steps) {
        VisualManager::NextVisual();
        EXPECT_EQ(StoredIndex(), s.stored);
        for (SceneNode* node : {a, b, c}) EXPECT_EQ(node->ActiveSelf(), node == s.shown) << node->Name();
        EXPECT_EQ(platform::RenderSettings::Current().skyColor, s.sky);
        EXPECT_FLOAT_EQ(platform::RenderSettings::Current().fogStartDistance, s.fogStart);
    }
    // Ends the subscription before the further step below, so only the three steps of the loop are
    // announced.
    subscription.Invoke();
    EXPECT_EQ(announced, (std::vector<std::string>{"B", "C", "A"}));

    // Moves from A to B, so the position stored before the restart differs from that of the start
    // variant.
    VisualManager::NextVisual();
    Restart();  // a new process over the same store
    EXPECT_EQ(VisualManager::SelectedVisual(), Variant("B"));
    // Created after the restart, so it has seen no change announced and must take its state from
    // the stored selection.
    SceneNode* later = Tagged("B2");
    engine.Step(0.02f);
    EXPECT_TRUE(later->ActiveSelf());
}

TEST_F(VisualVariantsTest, SelectingAVariantMissingFromTheListFailsAndStoresNothing) {
    // Leaves 2 in the store first, so the last check shows that the refused selection did not
    // overwrite it.
    VisualManager::SelectedVisual(Variant("C"));
    try {
        VisualManager::SelectedVisual(Variant("Outsider"));
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Виузал Outsider не задан в конфигах как используемый в игре!");
    }
    EXPECT_EQ(StoredIndex(), 2);
}

TEST_F(VisualVariantsTest, AStartVariantOutsideTheListMakesTheFirstStepSelectTheSecondEntry) {
    UseVariants({"A", "B", "C"}, "Outsider");
    EXPECT_EQ(VisualManager::SelectedVisual(), Variant("Outsider"));
    // An unlisted selection counts as position 0 here, so the step goes to 1, which is B; counting
    // it as -1 would have led to A.
    VisualManager::NextVisual();
    EXPECT_EQ(VisualManager::SelectedVisual(), Variant("B"));
}

TEST_F(VisualVariantsTest, UnlockableVisualsKeepTheirLockAndProgressAcrossARestart) {
    meta::UnlockableVisualData forest;
    forest.ID = "forest";
    forest.IsLockedAtStart = true;
    // Nothing is stored for this ID yet, so IsLockedAtStart decides.
    EXPECT_TRUE(forest.IsLocked());
    EXPECT_EQ(meta::UnlockableVisualData::CurrentSelectedID(), "-1");
    forest.IsLocked(false);
    forest.Progress(3);
    meta::UnlockableVisualData::CurrentSelectedID("forest");

    Restart();
    // The object still has IsLockedAtStart set, so the unlocked answer can only come from the
    // store.
    EXPECT_FALSE(forest.IsLocked());
    EXPECT_EQ(platform::PlayerStore::Instance().GetString("forest_locked"), "False");
    EXPECT_EQ(forest.Progress(), 3);
    EXPECT_EQ(meta::UnlockableVisualData::CurrentSelectedID(), "forest");
    // The flag is written as "False" but read without regard to case, so "TRUE" counts as locked.
    platform::PlayerStore::Instance().SetString("forest_locked", "TRUE");
    EXPECT_TRUE(forest.IsLocked());
}

// Three skins: 10 (unlocked), 20 (locked at start), 30 (unlocked at start, stored as locked).
class PlayerSkinsTest : public VisualVariantsTest {
protected:
    void SetUp() override {
        VisualVariantsTest::SetUp();
        skins = SceneNode::Create("Skins")->AddComponent<meta::PlayerSkins>();
        for (int id : {10, 20, 30}) {
            meta::SkinContainer skin;
            skin.ID = id;
            // Only 20 starts locked; 30 starts unlocked and gets its lock from the flag stored
            // below.
            skin.isStartLocked = id == 20;
            SceneNode* part = SceneNode::Create("Part" + std::to_string(id));
            // Parts start hidden, so finding one active later shows that its skin was put on.
            part->SetActive(false);
            meta::SkinPartContainer p;
            p.go = part;
            p.renderer = part->AddComponent<platform::MeshRenderer>();
            // The red channel encodes the ID, for example 0.3 for skin 30, so a renderer's colour
            // tells which skin's material it received.
            p.material.color = platform::Color(id / 100.0f, 0, 0, 1);
            skin.skinPack.push_back(p);
            skins->containers.push_back(skin);
        }
        oldLook = SceneNode::Create("OldLook");
        // Stands for the objects that have to be hidden once a skin is shown.
        skins->allDeactivateObjects = {oldLook};
        // The stored flag, keyed by the skin's ID, takes precedence over isStartLocked.
        platform::PlayerStore::Instance().SetString("SKIN_LOCKED_30", "True");
    }
    meta::PlayerSkins* skins = nullptr;
    SceneNode* oldLook = nullptr;
};

TEST_F(PlayerSkinsTest, StartingWithAnUnknownStoredSkinStoresTheFirstAndStepsWrapBothWays) {
    // No skin has ID 99, so the start falls back to the first container and stores its ID, 10.
    flow::GlobalParameters::SkinID(99);
    engine.Step(0.02f);
    EXPECT_EQ(meta::PlayerSkins::Instance(), skins);
    EXPECT_EQ(flow::GlobalParameters::SkinID(), 10);
    EXPECT_EQ(skins->selectedIndex, 0);

    skins->PreviousSkin();  // to 30: locked by its stored flag, so its parts are shown
    EXPECT_EQ(skins->selectedIndex, 2);
    EXPECT_TRUE(skins->containers[2].isLocked());
    EXPECT_TRUE(skins->containers[2].skinPack[0].go->ActiveSelf());
    EXPECT_EQ(skins->containers[2].skinPack[0].renderer->material.color, platform::Color(0.3f, 0, 0, 1));
    EXPECT_FALSE(oldLook->ActiveSelf());
    // A locked skin is displayed but not stored as the selected one, so the ID stays 10 while
    // selectedIndex is 2.
    EXPECT_EQ(flow::GlobalParameters::SkinID(), 10);

    skins->NextSkin();  // from 30 back to 10: unlocked, stored as the selected skin
    EXPECT_EQ(skins->selectedIndex, 0);
    EXPECT_EQ(flow::GlobalParameters::SkinID(), 10);
    // No flag is stored for 20, so isStartLocked decides; as with 30, the stored ID stays 10.
    skins->NextSkin();  // 20 reads its start lock
    EXPECT_TRUE(skins->containers[1].isLocked());
    EXPECT_EQ(flow::GlobalParameters::SkinID(), 10);
}

TEST_F(PlayerSkinsTest, TheStoredSkinIsSelectedAtStart) {
    // Skin 30 is locked by its stored flag, yet a stored ID is still selected at start.
    flow::GlobalParameters::SkinID(30);
    engine.Step(0.02f);
    // Starts at -1, so the 2 expected below must have been written by GetSkinData through its
    // reference parameter.
    int index = -1;
    const meta::SkinContainer* selected = skins->GetSkinData(index);
    EXPECT_EQ(index, 2);
    // Ends the case on null, because the next check reads through the pointer.
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->ID, 30);
}

}  // namespace
