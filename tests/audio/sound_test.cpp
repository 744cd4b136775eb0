/*
 * Plays sounds through the static SoundPlayer on a headless engine and checks which players are
 * made, what they play and when they go away. The fixture builds a sound system from a library
 * written in the test and gives it a factory that records each player. Time passes only by
 * stepping the engine. Settings and the last clip played are kept in the player store, whose
 * folder outlasts an engine, so a test can restart the engine and see what is remembered.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/BackgroundMusic.h"
#include "audio/SoundConfig.h"
#include "audio/SoundFactory.h"
#include "audio/SoundPlayer.h"
#include "audio/SoundSystem.h"
#include "helpers/TempFolder.h"
#include "helpers/TestEngine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/store/PlayerStore.h"

using namespace platform;
using namespace audio;

namespace {

// Counts the players the system makes and keeps handles to them.
class RecordingFactory : public ISoundFactory {
public:
    // The vector is the fixture's, so it still holds the handles once the system that owns this
    // factory is gone.
    explicit RecordingFactory(std::vector<Ref<SoundFx>>& made) : made_(made) {}
    // The real factory does the work, so the tests see ordinary players. One call is one player,
    // which makes the length of the list a count of plays that really started.
    SoundFx* Create(const Template* prefab) override {
        SoundFx* fx = SoundFactory().Create(prefab);
        made_.emplace_back(fx);
        return fx;
    }

private:
    std::vector<Ref<SoundFx>>& made_;
};

// Clips of the shipped content: Click 0.04 s, Win 0.76 s, Lose 1.04 s, Music 2.0 s.
ClipRef Clip(const std::string& name) { return ClipRef(name.empty() ? "" : "Sounds/" + name + ".wav"); }

// The store folder is declared before the engine, so it is destroyed after it.
struct SoundFixture : ::testing::Test {
    squad_test::TempFolder storeFolder;
    std::unique_ptr<Engine> engine;
    std::vector<Ref<SoundFx>> made;
    SoundSystem* system = nullptr;

    SoundFixture() { Start(); }
    // The engine goes first, then the static SoundPlayer is cleared, so that the next test does
    // not find a system that died with this engine.
    ~SoundFixture() override {
        engine.reset();
        SoundPlayer::Initialize(nullptr);
    }
    // A new engine (headless audio) over the same store folder.
    void Start() {
        // Released before the new one is built: make_unique runs before the assignment, so without
        // this line two engines would exist at once.
        engine.reset();
        engine = std::make_unique<Engine>(squad_test::TestEngineSettings(storeFolder.Path()));
    }

    // The node stays inactive while the library and the factory are set, because activation
    // initialises the system. Added to an active node, it would start before it had either.
    SoundSystem* MakeSystem(std::vector<SoundEntry> entries) {
        auto library = std::make_shared<SoundConfig>();
        library->_sounds = std::move(entries);
        SceneNode* node = SceneNode::Create("Sound");
        node->SetActive(false);
        system = node->AddComponent<SoundSystem>();
        system->SetLibrary(library);
        system->SetFactory(std::make_unique<RecordingFactory>(made));
        node->SetActive(true);  // created: ready at once
        return system;
    }
    // Counts the players that exist now, while the recorded list also keeps those already removed.
    int AlivePlayers() const { return static_cast<int>(engine->FindObjectsOfType<SoundFx>().size()); }
    // Steps until the given time has passed. The small margin keeps rounding in the summed time
    // from adding a step: 0.6 s at 0.05 s is 12 steps, even if the sum ends just short of 0.6.
    void Run(float seconds, float dt = 0.05f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) engine->Step(dt);
    }
};

}  // namespace

// The volume comes from the library entry. An empty or unknown key is ignored without making a
// player.
TEST_F(SoundFixture, ANewSystemRegistersItselfAndPlaysByKey) {
    MakeSystem({SoundEntry("Click", 0.5f, {Clip("Click")})});
    EXPECT_TRUE(system->IsInitialized());
    EXPECT_EQ(SoundPlayer::System(), system);
    SoundPlayer::PlaySoundFx("Click");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->CurrentClip()->Name(), "Click");
    EXPECT_FLOAT_EQ(made[0]->Source()->Volume(), 0.5f);
    EXPECT_TRUE(made[0]->IsPlaying());

    SoundPlayer::PlaySoundFx("");
    SoundPlayer::PlaySoundFx("Unknown");
    EXPECT_EQ(made.size(), 1u);
}

// A caller that waits for the sound's end must still be called back when nothing plays, both with
// the setting off and with no system registered. The default of -1 in the store check tells a
// stored 0 from a missing key.
TEST_F(SoundFixture, WithSoundOffNothingIsCreatedAndCompletionComesAtOnce) {
    MakeSystem({SoundEntry("Click", 0.5f, {Clip("Click")})});
    SoundPlayer::SetSoundEnabled(false);
    EXPECT_EQ(PlayerStore::Instance().GetInt("Sound_Enabled", -1), 0);
    SoundPlayer::PlaySoundFx("Click");
    int done = 0;
    SoundPlayer::PlayCoroSoundFX("Click", [&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(made.empty());

    SoundPlayer::Initialize(nullptr);  // no system at all: the same
    SoundPlayer::PlayCoroSoundFX("Click", [&] { ++done; });
    EXPECT_EQ(done, 2);
}

// After 12 steps, 0.6 s, the callback is still outstanding; 3 more steps bring the time to 0.75 s,
// by which it has come exactly once.
TEST_F(SoundFixture, CompletionComesWhenTheClipHasStopped) {
    MakeSystem({SoundEntry("Win", 0.5f, {Clip("Win")})});
    int done = 0;
    SoundPlayer::PlayCoroSoundFX("Win", [&] { ++done; });  // 0.65 s
    Run(0.6f);
    EXPECT_EQ(done, 0);
    Run(0.15f);
    EXPECT_EQ(done, 1);
}

// At 0.65 s the clip is over but its player still exists; at 0.75 s, past the tenth of a second,
// it is gone.
TEST_F(SoundFixture, OneShotPlayerIsRemovedATenthOfASecondAfterItsClipEnds) {
    MakeSystem({SoundEntry("Chime", 0.5f, {Clip("Upgrade_Successful")})});
    SoundPlayer::PlaySoundFx("Chime");  // 0.6 s
    ASSERT_EQ(AlivePlayers(), 1);
    Run(0.65f);
    EXPECT_FALSE(made[0]->IsPlaying());
    EXPECT_EQ(AlivePlayers(), 1);
    Run(0.1f);
    EXPECT_EQ(AlivePlayers(), 0);
}

// With two clips, not repeating means strict alternation, so each of the six names must differ
// from the one before it. The last name is stored under the key's own entry, which is how the rule
// holds across a restart.
TEST_F(SoundFixture, NonRepeatingAlternatesAndRemembersTheLastClipAcrossARestart) {
    const std::vector<SoundEntry> library{SoundEntry("Pair", 0.3f, {Clip("Click"), Clip("Win")})};
    MakeSystem(library);
    std::vector<std::string> names;
    for (int i = 0; i < 6; ++i) {
        SoundPlayer::PlayNotRepeatSoundFx("Pair");
        names.push_back(made.back()->CurrentClip()->Name());
    }
    for (size_t i = 1; i < names.size(); ++i) EXPECT_NE(names[i], names[i - 1]) << i;
    EXPECT_EQ(PlayerStore::Instance().GetString("OldSoundName_Pair", ""), names.back());

    // A restart: a new engine with its store session and sound system.
    Start();
    // The old handles belong to the destroyed engine; emptying the list also lets the count below
    // cover the new run alone.
    made.clear();
    MakeSystem(library);
    SoundPlayer::PlayNotRepeatSoundFx("Pair");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_NE(made[0]->CurrentClip()->Name(), names.back());
}

// An empty slot does not count as a clip to alternate with. No last name is stored then, and an
// entry with nothing but an empty slot makes no player.
TEST_F(SoundFixture, NonRepeatingWithOneRealClipFallsBackToAnOrdinaryPlay) {
    MakeSystem({SoundEntry("Half", 0.3f, {Clip("Click"), Clip("")}), SoundEntry("Empty", 0.3f, {Clip("")})});
    for (int i = 0; i < 8; ++i) SoundPlayer::PlayNotRepeatSoundFx("Half");
    EXPECT_FALSE(PlayerStore::Instance().HasKey("OldSoundName_Half"));
    EXPECT_FALSE(made.empty());  // the empty slot plays nothing, the other the clip
    for (const auto& fx : made) EXPECT_EQ(fx->CurrentClip()->Name(), "Click");

    made.clear();
    SoundPlayer::PlayNotRepeatSoundFx("Empty");
    EXPECT_TRUE(made.empty());
}

// A second request for a key that is already looping is ignored. Stopping frees the key, so the
// next request makes a new player.
TEST_F(SoundFixture, OneLoopPerKeyUntilStopped) {
    MakeSystem({SoundEntry("Engine", 0.4f, {Clip("Click")})});
    SoundPlayer::PlayLoopFX("Engine");
    SoundPlayer::PlayLoopFX("Engine");
    ASSERT_EQ(made.size(), 1u);
    // One second is many times the length of the 0.04 s clip, so a player that is still sounding
    // must be repeating it.
    Run(1);
    EXPECT_TRUE(made[0]->IsPlaying());  // a loop never ends
    EXPECT_TRUE(made[0]->Source()->Loop());

    SoundPlayer::StopLoopFX("Engine");
    // The stopped player is looked for only after a step has given the engine the chance to remove
    // it.
    engine->Step(0.02f);
    EXPECT_EQ(AlivePlayers(), 0);
    SoundPlayer::PlayLoopFX("Engine");
    EXPECT_EQ(made.size(), 2u);
    EXPECT_EQ(system->LoopOf("Engine"), made[1].Get());
}

// The calls come at 0, 0.1 and so on to 1.1 s. The first starts the clip, those from 0.1 to 1.0 s
// find it still sounding, and the one at 1.1 s starts it again, which makes 2 players.
TEST_F(SoundFixture, UnplayedFxDoesNotRestartAClipThatStillSounds) {
    MakeSystem({SoundEntry("Lose", 0.4f, {Clip("Lose")})});
    for (int frame = 0; frame < 12; ++frame) {  // every 0.1 s up to 1.1 s; the clip lasts 1.04 s
        SoundPlayer::PlayNotPlaying("Lose");
        engine->Step(0.1f);
    }
    EXPECT_EQ(made.size(), 2u);
}

// Changing the setting does not touch a loop that is already playing; its mute changes once
// InvokeEvents is called, which raises the music event as well.
TEST_F(SoundFixture, PlayersFollowTheSoundSettingOnlyWhenEventsAreRaised) {
    MakeSystem({SoundEntry("Loop", 0.4f, {Clip("Click")})});
    SoundPlayer::PlayLoopFX("Loop");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_FALSE(made[0]->Source()->Mute());
    SoundPlayer::SetSoundEnabled(false);
    EXPECT_FALSE(made[0]->Source()->Mute());
    int musicEvents = 0;
    SoundPlayer::UpdateMusic.Add([&] { ++musicEvents; });
    SoundPlayer::InvokeEvents();
    // The event is static and the listener refers to a local variable, so it must not stay
    // registered after this test.
    SoundPlayer::UpdateMusic.Clear();
    EXPECT_EQ(musicEvents, 1);
    EXPECT_TRUE(made[0]->Source()->Mute());
}

// The music setting is stored as off before the node is activated, so the source has to be muted
// from the start. Unlike the sound setting, a change of the music setting reaches the source at
// once, without InvokeEvents.
TEST_F(SoundFixture, MusicMutesItselfWhenOffAndFollowsTheSetting) {
    PlayerStore::Instance().SetInt("Music_Enabled", 0);
    SceneNode* node = SceneNode::Create("Music");
    node->SetActive(false);
    auto* source = node->AddComponent<AudioSource>();
    node->AddComponent<BackgroundMusic>();
    node->SetActive(true);
    EXPECT_EQ(BackgroundMusic::Instance(), node->GetComponent<BackgroundMusic>());
    EXPECT_TRUE(source->Mute());
    SoundPlayer::SetMusicEnabled(true);
    EXPECT_FALSE(source->Mute());
    EXPECT_EQ(PlayerStore::Instance().GetInt("Music_Enabled", -1), 1);
    SoundPlayer::SetMusicEnabled(false);
    EXPECT_TRUE(source->Mute());
}

// Loads the effect template and the library by path from the content, in place of the entries that
// MakeSystem builds. Each key must play the clip of the same name, and each play makes one player,
// so 4 keys give 4.
TEST_F(SoundFixture, ShippedEffectTemplateAndLibraryPlayTheGamesKeys) {
    SceneNode* node = SceneNode::Create("Sound");
    node->SetActive(false);
    system = node->AddComponent<SoundSystem>();
    system->_prefab.SetPath("Prefabs/SoundFx");
    system->_library.SetPath("Configs/SoundConfig");
    system->SetFactory(std::make_unique<RecordingFactory>(made));
    node->SetActive(true);
    for (const char* key : {"Click", "Win", "Lose", "Upgrade_Successful"}) {
        SoundPlayer::PlaySoundFx(key);
        ASSERT_FALSE(made.empty()) << key;
        EXPECT_EQ(made.back()->CurrentClip()->Name(), key);
        // A source that played on awake would start by itself, not when the player tells it to.
        EXPECT_FALSE(made.back()->Source()->PlayOnAwake());
    }
    EXPECT_EQ(made.size(), 4u);
}
