/*
 * Checks the mixer's group tree, snapshots and exposed parameters without playing sound. Two tests
 * build the same small mixer in code with GameMixer and read gains and decibel values back. The
 * third loads a mixer asset and then feeds broken JSON to the parser, with a LogCapture alive
 * around each attempt to count what it reports. Time is moved by hand with Advance, so fades can
 * be checked at exact points.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Debug.h"

using namespace engine;

namespace {

std::shared_ptr<AudioMixer> GameMixer() {
    auto mixer = AudioMixer::Create("Test");
    mixer->AddGroup("Music");
    mixer->AddGroup("SFX");
    mixer->AddGroup("UI", "SFX");
    mixer->ExposeParameter("MusicVolume", "Music");
    mixer->AddSnapshot("All");
    auto quiet = mixer->AddSnapshot("Quiet");
    // Snapshots store volumes by group index, so the groups have to exist before a snapshot can be
    // filled.
    quiet->SetGroupVolumeDb(mixer->FindGroup("SFX")->index(), -80.0f);
    quiet->SetGroupVolumeDb(mixer->FindGroup("Music")->index(), -20.0f);
    return mixer;
}

TEST(AudioMixerTest, GroupsFormATreeWhoseGainsMultiply) {
    auto mixer = GameMixer();
    auto groups = mixer->FindMatchingGroups("");
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_EQ(groups[0]->name(), "Master");
    EXPECT_EQ(groups[1]->name(), "Music");
    EXPECT_EQ(groups[2]->name(), "SFX");
    EXPECT_EQ(groups[3]->path(), "Master/SFX/UI");
    // Matches SFX itself and UI, whose path Master/SFX/UI contains the text.
    EXPECT_EQ(mixer->FindMatchingGroups("SFX").size(), 2u);

    // 10^(-6.0206 / 20) is 0.5, and the master at 0 dB multiplies that by 1.
    mixer->SetFloat("MusicVolume", -6.0206f);
    EXPECT_NEAR(mixer->FindGroup("Music")->EffectiveGain(), 0.5f, 1e-4f);
    mixer->FindSnapshot("Quiet")->TransitionTo(0.0f);
    // Expected to be zero, not the 0.0001 that -80 dB converts to: the bottom of the range counts
    // as silence.
    EXPECT_FLOAT_EQ(mixer->FindGroup("UI")->EffectiveGain(), 0.0f);        // silenced by its parent
    EXPECT_NEAR(mixer->FindGroup("Music")->EffectiveGain(), 0.5f, 1e-4f);  // the exposed value still wins

    float db = 0.0f;
    EXPECT_TRUE(mixer->GetFloat("MusicVolume", db));
    EXPECT_NEAR(db, -6.0206f, 1e-4f);
    // Clearing drops the set value but keeps the parameter exposed, so it can still be read.
    EXPECT_TRUE(mixer->ClearFloat("MusicVolume"));
    EXPECT_TRUE(mixer->GetFloat("MusicVolume", db));
    EXPECT_FLOAT_EQ(db, -20.0f);  // back to the snapshot
    EXPECT_FALSE(mixer->SetFloat("Unknown", 0.0f));
    EXPECT_FALSE(mixer->GetFloat("Unknown", db));

    // A group handed out keeps the whole mixer alive.
    std::weak_ptr<AudioMixer> weak = mixer;
    auto sfx = mixer->FindGroup("SFX");
    mixer.reset();
    ASSERT_FALSE(weak.expired());
    EXPECT_EQ(sfx->audioMixer()->name(), "Test");
}

TEST(AudioMixerTest, SnapshotTransitionsFadeInDecibelsOverRealTime) {
    auto mixer = GameMixer();
    int music = mixer->FindGroup("Music")->index();
    mixer->ClearFloat("MusicVolume");
    mixer->FindSnapshot("All")->TransitionTo(0.0f);
    EXPECT_FLOAT_EQ(mixer->GetGroup(music)->volumeDb(), 0.0f);

    mixer->FindSnapshot("Quiet")->TransitionTo(1.0f);
    EXPECT_TRUE(mixer->inTransition());
    mixer->Advance(0.5f);
    // Half of the one-second fade: 0 to -20 dB stands at -10, and 0 to -80 at -40. A fade in
    // linear gain would give 0.55 here, about -5.2 dB.
    EXPECT_NEAR(mixer->GetGroup(music)->volumeDb(), -10.0f, 1e-4f);
    EXPECT_NEAR(mixer->FindGroup("SFX")->volumeDb(), -40.0f, 1e-4f);
    // 1.1 s in total runs past the end; the volume must stop at -20 dB, not carry on to -22.
    mixer->Advance(0.6f);
    EXPECT_FALSE(mixer->inTransition());
    EXPECT_FLOAT_EQ(mixer->GetGroup(music)->volumeDb(), -20.0f);
    EXPECT_EQ(mixer->currentSnapshot()->name(), "Quiet");
}

TEST(AudioMixerTest, LoadsTheGameMixerAndReportsBrokenFiles) {
    LogCapture log;
    auto mixer = AudioMixer::Load("Sounds/GameMixer");
    ASSERT_NE(mixer, nullptr);
    auto groups = mixer->FindMatchingGroups("");
    ASSERT_EQ(groups.size(), 3u);
    // Channel numbers of the audio service follow this order: master 0, music 1, effects 2.
    EXPECT_EQ(groups[0]->name(), "Master");
    EXPECT_EQ(groups[1]->name(), "Music");
    EXPECT_EQ(groups[2]->name(), "SFX");
    for (const char* s : {"All", "None", "Music", "SFX"}) EXPECT_NE(mixer->FindSnapshot(s), nullptr) << s;
    EXPECT_EQ(mixer->currentSnapshot()->name(), "All");
    // Starts at a wrong value, so a call that left it untouched would fail the check for 0.
    float db = -1.0f;
    EXPECT_TRUE(mixer->GetFloat("SFXVolume", db));
    EXPECT_FLOAT_EQ(db, 0.0f);
    EXPECT_TRUE(log.lines().empty());

    // A missing parent, a volume for an unknown group, a parameter exposed on an unknown group,
    // and groups of the wrong type. The last also starts on a snapshot it does not define, yet
    // must give a single error.
    const char* broken[] = {
        R"({"groups": [{"name": "Music", "parent": "Nowhere"}]})",
        R"({"snapshots": [{"name": "All", "volumes": {"Drums": 0}}]})",
        R"({"exposed": {"MusicVolume": "Music"}})",
        R"({"groups": 3, "startSnapshot": "All"})",
    };
    for (const char* text : broken) {
        LogCapture one;
        auto m = AudioMixer::FromJson(nlohmann::json::parse(text), "broken.mixer.json");
        ASSERT_NE(m, nullptr) << text;  // what could be read is kept
        EXPECT_NE(m->master(), nullptr);
        EXPECT_EQ(one.Count(LogType::Error), 1) << text;
        EXPECT_TRUE(one.Contains("broken.mixer.json")) << text;
    }
    LogCapture missing;
    // A missing file gives null, where a faulty document still gives a mixer.
    EXPECT_EQ(AudioMixer::Load("Sounds/NoSuchMixer"), nullptr);
    EXPECT_EQ(missing.Count(LogType::Error), 1);
}

}  // namespace
