/*
 * Checks playback through an AudioSource: play, stop, pause, loops, one-shots, volume, and loading
 * its settings from JSON. Most tests use the headless backend, which makes no sound and ends
 * voices by the engine's unscaled time, so stepping frames decides exactly when a clip is over.
 * The source turns calls into voices, and the backend reports how many are active and how loud
 * each is. The last test asks for a real device and checks the fallback to headless.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/reflect/Json.h"
#include "platform/resources/Resources.h"
#include "platform/reflect/TypeRegistry.h"

using namespace platform;

namespace {

// The initialisers run in declaration order, so the engine is there before the node and its source
// are created.
struct HeadlessAudio : ::testing::Test {
    Engine engine;
    AudioSource* source = SceneNode::Create("Speaker")->AddComponent<AudioSource>();
    AudioClipPtr halfSecond = AudioClip::Create("Half", 0.5);

    HeadlessAudioBackend& Backend() {
        // The cast to a reference throws std::bad_cast if the engine picked another backend, so a
        // wrong setup fails at once.
        return dynamic_cast<HeadlessAudioBackend&>(engine.RequireSystem<AudioSystem>().Backend());
    }
    // Steps 0.1 s frames until the source stops; returns the unscaled time it stopped at.
    double RunUntilSilent() {
        // The limit of 1000 frames, or 100 s, keeps a source that never ends from hanging the
        // test. The returned time falls on a frame, so it is the end of the sound rounded up to
        // the next 0.1 s.
        for (int i = 0; i < 1000 && source->IsPlaying(); ++i) engine.Step(0.1f);
        return engine.Time().unscaledTime;
    }
};

}  // namespace

TEST_F(HeadlessAudio, AClipPlaysForExactlyItsLengthFromWhenItStarted) {
    engine.StepFrames(3, 0.1f);  // start at t = 0.3, not at zero
    source->SetClip(halfSecond);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Clip(), halfSecond);
    EXPECT_DOUBLE_EQ(source->ClipLength(), 0.5);
    engine.StepFrames(4, 0.1f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.4, 1e-6);
    // The fifth frame brings the position to the full 0.5 s, and reaching the length already
    // counts as ended.
    engine.Step(0.1f);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Backend().ActiveVoices(), 0) << "an ended voice is forgotten at the frame start";
}

TEST_F(HeadlessAudio, TheClockIsUnscaledTimeAndPitchChangesTheSpeed) {
    // Scale 0 freezes scaled time while unscaled time keeps running.
    Time::SetTimeScale(0);
    source->SetClip(halfSecond);
    source->Play();
    EXPECT_NEAR(RunUntilSilent(), 0.5, 1e-6) << "a paused game does not hold the sound";
    source->SetPitch(2);
    // The unscaled time is not reset between sounds, so the second run is measured from here.
    double start = engine.Time().unscaledTime;
    source->Play();
    EXPECT_NEAR(RunUntilSilent() - start, 0.3, 1e-6) << "0.25 s at double speed, seen at the next 0.1 s frame";
}

TEST_F(HeadlessAudio, ALoopKeepsPlayingUntilStopped) {
    source->SetClip(halfSecond);
    source->SetLoop(true);
    source->Play();
    // 10.7 s is 21 full rounds of 0.5 s plus 0.2 s, so the reported position wraps instead of
    // growing.
    engine.StepFrames(107, 0.1f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.2, 1e-4) << "10.7 s into a 0.5 s loop";
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    // Unlike Pause, Stop returns the position to the start.
    EXPECT_DOUBLE_EQ(source->Time(), 0);
}

TEST_F(HeadlessAudio, StopAndDisableEndTheClipAndItsOneShots) {
    source->SetClip(halfSecond);
    source->Play();
    source->PlayOneShot(AudioClip::Create("Long", 3.0));
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    // Checked without stepping a frame: Stop must drop both voices itself rather than leave them
    // to the next frame's cleanup.
    EXPECT_EQ(Backend().ActiveVoices(), 0);

    // A one-shot needs no Play call, and disabling the source must end it just as Stop does.
    source->PlayOneShot(AudioClip::Create("Long", 3.0));
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Backend().ActiveVoices(), 0);
}

TEST_F(HeadlessAudio, AOneShotPlaysOverTheClipAndCountsAsPlaying) {
    source->SetClip(halfSecond);
    source->Play();
    source->PlayOneShot(AudioClip::Create("Long", 1.0), 0.5f);
    EXPECT_EQ(source->Clip(), halfSecond) << "a one-shot does not replace the clip";
    // The clip ends after 0.5 s, so for the second half only the one-shot keeps the source
    // playing.
    EXPECT_NEAR(RunUntilSilent(), 1.0, 1e-6);
}

TEST_F(HeadlessAudio, VolumeMuteAndListenerVolumeAreKeptAndApplied) {
    AudioSystem& system = engine.RequireSystem<AudioSystem>();
    source->SetClip(halfSecond);
    source->SetLoop(true);
    source->SetVolume(0.4f);
    source->Play();
    source->PlayOneShot(AudioClip::Create("Shot", 5.0), 0.5f);
    // The numbers follow the order of the calls above, so swapping Play and PlayOneShot would swap
    // them. The loop and the 5 s clip keep both voices alive.
    const VoiceId main = 1, shot = 2;  // the backend numbers voices from 1
    EXPECT_FLOAT_EQ(Backend().VolumeOf(main), 0.4f);
    // A one-shot's loudness is the source volume times its own scale: 0.4 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(Backend().VolumeOf(shot), 0.2f);

    source->SetMute(true);
    EXPECT_TRUE(source->Mute());
    EXPECT_FLOAT_EQ(source->Volume(), 0.4f) << "mute keeps the volume";
    EXPECT_FLOAT_EQ(Backend().VolumeOf(main), 0.f);
    EXPECT_FLOAT_EQ(Backend().VolumeOf(shot), 0.f);
    EXPECT_TRUE(source->IsPlaying()) << "a muted source still plays";

    source->SetMute(false);
    // The listener volume is a further factor that reaches voices already playing: 0.4 * 0.5 = 0.2
    // and 0.2 * 0.5 = 0.1.
    system.SetListenerVolume(0.5f);
    EXPECT_FLOAT_EQ(Backend().VolumeOf(main), 0.2f);
    EXPECT_FLOAT_EQ(Backend().VolumeOf(shot), 0.1f);
    // Volumes above 1 are clamped to 1, so the clip's voice ends up at 1 * 0.5.
    source->SetVolume(3);
    EXPECT_FLOAT_EQ(source->Volume(), 1.f);
    EXPECT_FLOAT_EQ(Backend().VolumeOf(main), 0.5f);
}

TEST_F(HeadlessAudio, PauseHoldsThePositionAndTheEndMovesByThePause) {
    AudioSystem& system = engine.RequireSystem<AudioSystem>();
    source->SetClip(halfSecond);
    source->Play();
    engine.StepFrames(2, 0.1f);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    engine.StepFrames(10, 0.1f);
    EXPECT_NEAR(source->Time(), 0.2, 1e-6);
    // No frame runs between the two calls, so the position stays at 0.2 s while one pause hands
    // over to the other.
    source->UnPause();
    system.SetListenerPaused(true);  // the listener pause holds it too
    engine.StepFrames(5, 0.1f);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(source->IsPaused()) << "paused by the listener, not by the source";
    system.SetListenerPaused(false);
    EXPECT_NEAR(RunUntilSilent(), 2.0, 1e-6) << "0.2 s played, 1.5 s paused, 0.3 s to go";
}

TEST_F(HeadlessAudio, PlayOnAwakeStartsTheClipWhenEnabled) {
    // The fixture's source was enabled before it had a clip, so it has to be switched off and on
    // again for play-on-awake to act.
    source->SetEnabled(false);
    source->SetClip(halfSecond);
    source->SetEnabled(true);
    EXPECT_TRUE(source->IsPlaying());
    source->SetPlayOnAwake(false);
    // Disabling also ends the clip started above, so a playing source at the end could only come
    // from the last enable.
    source->SetEnabled(false);
    source->SetEnabled(true);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(HeadlessAudio, SettingsAndTheClipPathLoadFromContentAndWriteBack) {
    ASSERT_NE(TypeRegistry::FindComponent("AudioSource"), nullptr);
    json::Read(R"({"clip": "Sounds/Music", "volume": 0.25, "loop": true, "pitch": 1.5, "playOnAwake": false})",
               *source, "Speaker.json");
    ASSERT_NE(source->Clip(), nullptr);
    EXPECT_EQ(source->Clip()->Name(), "Music");
    EXPECT_FLOAT_EQ(source->Volume(), 0.25f);
    EXPECT_TRUE(source->Loop());
    EXPECT_FLOAT_EQ(source->Pitch(), 1.5f);
    EXPECT_FALSE(source->PlayOnAwake());
    source->SetClip(AudioClip::Load("Sounds/Click.wav"));
    // The clip was loaded with its extension, but the path written back has none.
    EXPECT_NE(json::Write(*source).find("\"Sounds/Click\""), std::string::npos) << json::Write(*source);

    // Captures from before the read, so the error is caught whether the clip is looked up on
    // reading or on playing. The missing clip also replaces the one set above.
    LogCapture log;
    json::Read(R"({"clip": "Sounds/Missing"})", *source, "Speaker.json");
    source->Play();
    EXPECT_EQ(source->Clip(), nullptr);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Audio clip file not found: " + Resources::ContentRoot() + "/Sounds/Missing"));
}

TEST(DeviceAudio, OpensWithTheDummyDriverOrFallsBackWithOneWarning) {
    // SDL reads this variable when audio starts, so it must be set before the engine is built.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EngineSettings settings;
    settings.audioOutput = AudioOutput::Device;
    {
        LogCapture log;
        Engine engine(settings);
        AudioSource* source = SceneNode::Create("Speaker")->AddComponent<AudioSource>();
        source->SetClip(AudioClip::Load("Sounds/Music.wav"));
        source->SetLoop(true);
        source->Play();
        std::string_view backend = engine.RequireSystem<AudioSystem>().BackendName();
        // Both outcomes are accepted because opening the device depends on the machine; what is
        // fixed is that the fallback warns once and a device not at all.
        if (backend == "device") {
            EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
            EXPECT_TRUE(source->IsPlaying());
            source->PlayOneShot(AudioClip::Load("Sounds/Click.wav"));
            // This clip has a length but no file behind it, and the device backend must accept it
            // too.
            source->PlayOneShot(AudioClip::Create("Silence", 0.2));
            source->Pause();
            EXPECT_TRUE(source->IsPaused());
            source->UnPause();
            source->Stop();
            EXPECT_FALSE(source->IsPlaying());
        } else {
            EXPECT_EQ(backend, "headless");
            EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
        }
    }
    {
        setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
        LogCapture log;
        Engine engine(settings);
        AudioSource* source = SceneNode::Create("Speaker")->AddComponent<AudioSource>();
        source->SetClip(AudioClip::Create("Half", 0.5));
        source->Play();
        // The second Play must not bring a second warning.
        source->Play();
        EXPECT_EQ(engine.RequireSystem<AudioSystem>().BackendName(), "headless");
        auto warnings = log.Texts(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        // rfind with position 0 matches only at the start, so this tests the prefix and leaves the
        // reason in the brackets open.
        EXPECT_EQ(warnings[0].rfind("Audio device cannot open (", 0), 0u) << warnings[0];
        engine.StepFrames(5, 0.1f);
        EXPECT_FALSE(source->IsPlaying()) << "the fallback keeps the engine's clock";
    }
    // The environment belongs to the whole process, so the driver name must not leak into later
    // tests.
    unsetenv("SDL_AUDIODRIVER");
}
