/*
 * Tests how configs and singleton assets are located and cached, with an in-memory map in place of
 * content files. The fixture installs a loader that serves assets by path and counts the requests,
 * so a test can tell a cached answer from a fresh load. A slot filled with the wrong kind of
 * asset, or left empty, drives the error paths. The ordering of config attributes is tested
 * separately and needs no assets.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "framework/config/AssetFactory.h"
#include "framework/config/AssetSingleton.h"
#include "framework/config/ConfigAttributes.h"
#include "framework/config/ConfigFactory.h"
#include "framework/config/ObjectConfig.h"

namespace configtest {

class AlphaConfig final : public framework::ObjectConfig<AlphaConfig> {
public:
    int value = 1;
};
class BetaConfig final : public framework::ObjectConfig<BetaConfig> {};
class GammaConfig final : public framework::ObjectConfig<GammaConfig> {};
// A data asset that is no config, used to occupy a path where something else is expected.
class NotAConfig final : public framework::DataAsset {};
class Palette final : public framework::AssetSingleton<Palette> {};

}  // namespace configtest

SQUAD_CONFIG(configtest::AlphaConfig);
SQUAD_CONFIG(configtest::BetaConfig);
SQUAD_CONFIG(configtest::GammaConfig);
SQUAD_DATA_ASSET(configtest::NotAConfig);
SQUAD_DATA_ASSET(configtest::Palette);

namespace {

using namespace configtest;
using framework::DataAsset;
using framework::ObjectConfig;

// Resources served from a map, counting loads per path.
class ConfigLocatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The loader captures the fixture, so TearDown must remove it before the maps it uses are
        // gone.
        framework::AssetSource::SetLoader([this](const std::string& path) -> std::shared_ptr<DataAsset> {
            // Counted before the lookup, so requests for a missing path are counted as well.
            ++loads[path];
            auto it = assets.find(path);
            return it == assets.end() ? nullptr : it->second;
        });
    }
    void TearDown() override { framework::AssetSource::SetLoader({}); }

    std::map<std::string, std::shared_ptr<DataAsset>> assets;
    std::map<std::string, int> loads;
};

TEST_F(ConfigLocatorTest, InstanceLoadsFromTheConfigFolderOnceAndKeepsTheAsset) {
    auto alpha = std::make_shared<AlphaConfig>();
    alpha->value = 7;
    assets["Configs/AlphaConfig"] = alpha;
    AlphaConfig* first = AlphaConfig::Instance();
    // Answered from the cache: the pointer is the same and the load count stays at 1.
    AlphaConfig* second = AlphaConfig::Instance();
    EXPECT_EQ(first, alpha.get());
    EXPECT_EQ(second, first);
    EXPECT_EQ(first->value, 7);
    EXPECT_EQ(loads["Configs/AlphaConfig"], 1);
}

TEST_F(ConfigLocatorTest, MissingOrForeignResourceFailsWithTheRussianMessageNamingTheFullType) {
    assets["Configs/GammaConfig"] = std::make_shared<NotAConfig>();
    // The first round finds an asset that is no config, the second finds nothing. Both must end in
    // the same message with the namespace-qualified type name.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            ObjectConfig<>::GetConfig(typeid(GammaConfig));
            FAIL() << "expected an error";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Имя конфига configtest::GammaConfig занято не конфигом!");
        }
        assets.erase("Configs/GammaConfig");  // the second round: nothing there at all
    }
}

TEST_F(ConfigLocatorTest, ResourceHoldingAnotherConfigTypeGivesNoInstanceAndNoError) {
    // AlphaConfig is a config, only not the requested one. That gives null, whereas an asset that
    // is no config at all raises the error tested above.
    assets["Configs/BetaConfig"] = std::make_shared<AlphaConfig>();
    EXPECT_EQ(ObjectConfig<>::GetConfig<BetaConfig>(), nullptr);
    EXPECT_EQ(BetaConfig::Instance(), nullptr);
}

TEST_F(ConfigLocatorTest, WalkOverRegisteredConfigsFailsWhenOneIsMissing) {
    assets["Configs/AlphaConfig"] = std::make_shared<AlphaConfig>();
    // The walk asks for all registered configs, so a single one without an asset makes the whole
    // call fail.
    EXPECT_THROW(ObjectConfig<>::GetAllConfigs(), std::runtime_error);  // GammaConfig has no asset
    // Restricted to one type, the walk succeeds although the other configs still have no asset.
    std::vector<AlphaConfig*> alphas = framework::ObjectConfigLocator::GetAllConfigs<AlphaConfig>();
    ASSERT_EQ(alphas.size(), 1u);
    EXPECT_EQ(alphas[0], AlphaConfig::Instance());
}

TEST_F(ConfigLocatorTest, AssetFactoryCachesPerTypeReloadsDestroyedAssetsAndNamesWrongKinds) {
    assets["Palette"] = std::make_shared<Palette>();
    Palette& palette = Palette::Instance();
    EXPECT_TRUE(Palette::InstanceExists());
    EXPECT_EQ(&Palette::Instance(), &palette);
    // Once destroyed, the cached asset no longer counts as an instance, so the next request goes
    // back to the loader and gets the replacement put in the map.
    palette.Destroy();
    EXPECT_FALSE(Palette::InstanceExists());
    auto fresh = std::make_shared<Palette>();
    assets["Palette"] = fresh;
    EXPECT_EQ(&Palette::Instance(), fresh.get());
    // Unregistering also empties the cache, but without destroying the asset.
    fresh->Unregister();
    EXPECT_FALSE(Palette::InstanceExists());

    assets["Other"] = std::make_shared<NotAConfig>();
    try {
        // The template argument sets the kind that is required, while the type passed in supplies
        // the name in the message. NotAConfig is no Palette, so the load fails and names
        // BetaConfig.
        framework::AssetFactory<Palette>::CreateAndLoad(typeid(BetaConfig), "Other");
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Name configtest::BetaConfig is taken!");
    }
    EXPECT_NE(framework::AssetFactory<>::GetInstance("Other"), nullptr);  // whatever its kind
}

TEST(ConfigAttributeTest, OrderedAttributesSortBeforeUnorderedOnesThenByOrderThenByName) {
    // Worked through below: A and B tie on order 1, so the name decides. C has order 0 and comes
    // before A. N has no order and sorts after A, as does a null pointer.
    framework::ConfigAttribute a("A", 1), b("B", 1), c("C", 0), none("N");
    EXPECT_LT(a.CompareTo(&b), 0);
    EXPECT_GT(a.CompareTo(&c), 0);
    EXPECT_LT(a.CompareTo(&none), 0);
    EXPECT_LT(a.CompareTo(nullptr), 0);
    EXPECT_STREQ(framework::ConfigGroupAttribute::DefaultGroup, "Core");
}

}  // namespace
