/*
 * Checks vibration from configuration to backend: a test writes Configs/VibrationConfig.json,
 * calls the static VibrationManager, and reads back the pulses and cancels that the recording
 * haptics backend noted. The service named by "$type" in the file decides which strength and
 * duration a request turns into. A configuration that has been read is kept, so a test that needs
 * a second one must also change the content root. The last test does without the fixture and
 * builds an engine with device output, where no recording exists.
 */
#include <gtest/gtest.h>

#include "audio/vibration/VibrationConfig.h"
#include "audio/vibration/VibrationManager.h"
#include "helpers/ContentFixture.h"
#include "platform/haptics/Haptics.h"

namespace {

using audio::VibrationManager;
using audio::VibrationType;
using platform::HapticStrength;

class VibrationTest : public ContentFixture {
protected:
    const std::vector<platform::HapticRecord>& Records() { return platform::Haptics::Recording()->Records(); }
};

TEST_F(VibrationTest, EachStrengthOfTheSimpleServiceVibratesForItsConfiguredDuration) {
    Write("Configs/VibrationConfig.json",
          R"({"Service": {"$type": "SimpleVibrationService", "_lightDuration": 15, "_mediumDuration": 45, "_hardDuration": 200}})");
    struct Case {
        VibrationType type;
        HapticStrength strength;
        int64_t ms;
    };
    // Records are compared with this table by index, so its order is also the call order. The
    // three durations differ, so a mix-up between the configured fields would show.
    const Case cases[] = {{VibrationType::Hard, HapticStrength::Hard, 200},
                          {VibrationType::Light, HapticStrength::Light, 15},
                          {VibrationType::Medium, HapticStrength::Medium, 45}};
    for (const Case& c : cases) VibrationManager::Vibrate(c.type);
    // An assertion rather than an expectation: the loop below indexes three records and must not
    // run on fewer.
    ASSERT_EQ(Records().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(Records()[i].cancel);
        EXPECT_EQ(Records()[i].strength, cases[i].strength) << i;
        EXPECT_EQ(Records()[i].durationMs, cases[i].ms) << i;
    }
}

TEST_F(VibrationTest, AValueOutsideTheEnumerationDoesNothingAndCancelReachesTheBackend) {
    Write("Configs/VibrationConfig.json",
          R"({"Service": {"$type": "SimpleVibrationService", "_lightDuration": 1, "_mediumDuration": 2, "_hardDuration": 3}})");
    // The values 3 and -1 are expected to match none of the types, so not even a cancel may be
    // recorded.
    VibrationManager::Vibrate(static_cast<VibrationType>(3));
    VibrationManager::Vibrate(static_cast<VibrationType>(-1));
    EXPECT_TRUE(Records().empty());
    // Moves the clock off zero so that the cancel's time stamp means something. 0.5 is exact in
    // binary, so the float step equals the double compared below.
    engine.Step(0.5f);
    VibrationManager::CancelAll();
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_TRUE(Records()[0].cancel);
    EXPECT_DOUBLE_EQ(Records()[0].unscaledTime, 0.5);
}

TEST_F(VibrationTest, TheImpactServicePlaysTheConfiguredHapticKinds) {
    Write("Configs/VibrationConfig.json", R"({"Service": {"$type": "ImpactHapticsService"}})");
    VibrationManager::VibrateMedium();
    ASSERT_EQ(Records().size(), 1u);
    // The file sets no kind for medium, so this is the service's default. Taking the expected
    // pulse from PulseOf keeps the test independent of its actual numbers.
    platform::HapticPulse medium = platform::PulseOf(platform::HapticKind::MediumImpact);
    EXPECT_EQ(Records()[0].strength, medium.strength);
    EXPECT_EQ(Records()[0].durationMs, medium.durationMs);

    Write("Configs/VibrationConfig.json", R"({"Service": {"$type": "ImpactHapticsService", "_hard": "Failure"}})");
    framework::ObjectConfig<>::ForgetIfContentRootChanged();
    platform::Resources::SetContentRoot(root_.string() + "/");  // another root: the asset is read again
    VibrationManager::VibrateHard();
    ASSERT_EQ(Records().size(), 2u);
    EXPECT_EQ(Records()[1].durationMs, platform::PulseOf(platform::HapticKind::Failure).durationMs);
}

TEST_F(VibrationTest, AConfigurationWithoutServiceDoesNothingAndAnUnknownServiceIsAContentError) {
    Write("Configs/VibrationConfig.json", R"({"Service": null})");
    VibrationManager::VibrateHard();
    VibrationManager::CancelAll();
    EXPECT_TRUE(Records().empty());

    // The same folder spelled with a trailing slash counts as another root, so the null service
    // read above is not used again.
    platform::Resources::SetContentRoot(root_.string() + "/");
    Write("Configs/VibrationConfig.json", R"({"Service": {"$type": "LoudService"}})");
    try {
        VibrationManager::VibrateHard();
        // FAIL records the failure and returns from the test; it does not throw into the handler
        // below.
        FAIL() << "no error";
    } catch (const std::exception& error) {
        std::string text = error.what();
        EXPECT_NE(text.find("VibrationConfig.json"), std::string::npos) << text;
        EXPECT_NE(text.find("/Service"), std::string::npos) << text;
    }
}

TEST(HapticsDevice, WithoutAControllerTheCallsAreAcceptedAndDoNothing) {
    squad_test::TempFolder data;
    platform::EngineSettings settings = squad_test::TestEngineSettings(data.Path());
    settings.hapticsOutput = platform::HapticsOutput::Device;
    platform::Engine engine(settings);
    platform::Haptics::Vibrate(HapticStrength::Hard, 100);
    platform::Haptics::Cancel();
    EXPECT_EQ(platform::Haptics::Backend().Name(), "none");
    EXPECT_EQ(platform::Haptics::Recording(), nullptr);
}

}  // namespace
