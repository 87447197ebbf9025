// Typed text: one character a step, tagged spans whole, the talk sound on every other step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/street/TextWriter.h"
#include "services/AudioAccess.h"
#include "services/AudioInterface.h"
#include "services/AudioManager.h"
#include "services/Bootstrap.h"
#include "services/SaveTestSupport.h"
#include "services/Virovevi.h"

using namespace engine;

namespace {

// GoogleTest runs an environment's TearDown once, after the last test, so mixers cached in one
// test stay available to the next.
class MixerCacheEnvironment : public ::testing::Environment {
public:
    void TearDown() override { engine::AudioMixer::ClearCache(); }
};
// Registration happens during static initialisation, before the tests run. GoogleTest takes
// ownership of the object, so it is not deleted here; the variable exists only to make the call
// happen.
[[maybe_unused]] ::testing::Environment* const g_mixerCache =
    ::testing::AddGlobalTestEnvironment(new MixerCacheEnvironment);

struct TextWriterTest : ::testing::Test {
    World world;
    savetest::PrefsFolder folder;
    VTAudio::AudioManager* audio = nullptr;
    Text* text = nullptr;
    VTGameplay::TextWriter* writer = nullptr;

    void SetUp() override {
        AudioSystem::UseCaptureSink();
        VTCore::Bootstrap::InitialiseCoreServices();
        auto* settings = GameObject::Create("Audio")->AddComponent<VTAudio::AudioInterface>();
        auto m = std::make_unique<VTAudio::AudioManager>();
        // The raw pointer has to be taken before `m` is moved into AudioAccess below, because `m`
        // is null afterwards. AudioAccess then owns the manager.
        audio = m.get();
        audio->Initialise(settings);
        VTCore::Virovevi::Instance()->SetAudio(std::make_unique<VTCore::AudioAccess>(std::move(m)));
        Canvas* canvas = UI::CreateCanvas("HUD", 0);
        GameObject* label =
            UI::CreateRect("Message", canvas->rectTransform(), {0, 0}, {1, 1}, {0, 0}, {0, 0})->gameObject();
        text = label->AddComponent<Text>();
        // The text is set before the writer is added, so the first test can see that the writer
        // clears it on creation.
        text->SetText("placeholder");
        writer = label->AddComponent<VTGameplay::TextWriter>();
    }
    // Types `message` and returns what the widget showed after each step.
    std::vector<std::string> Steps(const std::string& message, std::vector<bool>* talked = nullptr) {
        std::vector<std::string> seen;
        bool done = false;
        writer->SetText(message, 0.1f, [&] { done = true; });
        auto note = [&] {
            // Frames that leave the text unchanged are skipped, so `seen` holds one entry per
            // typing step however many frames a step lasts.
            if (!seen.empty() && seen.back() == text->text()) return;
            seen.push_back(text->text());
            // The channel is sampled in the same call as the text, so talked[i] belongs to
            // seen[i].
            if (talked) talked->push_back(audio->GetAudioSourceForChannel(2)->isPlaying());
        };
        // Noted before any frame has passed. The expected lists begin with the first character, so
        // SetText itself has to show it.
        note();
        // Frames shorter than the talk clip, so a sound started in a step still plays after it.
        for (int i = 0; i < 2000 && !done; ++i) {
            // Ten of these frames make up one typing step of 0.1 seconds.
            world.Step(0.01f);
            note();
        }
        EXPECT_TRUE(done);
        return seen;
    }
};

TEST_F(TextWriterTest, ATaggedSpanAppearsWholeAndOtherBracketsTypeAsText) {
    EXPECT_EQ(text->text(), "") << "cleared on creation";
    struct Case {
        std::string message;
        bool rich;
        std::vector<std::string> steps;
    } cases[] = {
        {"a<b>bc</b>d", true, {"a", "a<b>bc</b>", "a<b>bc</b>d"}},
        {"a<bc", true, {"a", "a<", "a<b", "a<bc"}},                                                 // no one-letter tag
        {"a<b>c", true, {"a", "a<", "a<b", "a<b>", "a<b>c"}},                                       // no closing tag
        {"<i>x</b>", true, {"<", "<i", "<i>", "<i>x", "<i>x<", "<i>x</", "<i>x</b", "<i>x</b>"}},   // another letter
        {"<b>x</b>", false, {"<", "<b", "<b>", "<b>x", "<b>x<", "<b>x</", "<b>x</b", "<b>x</b>"}},  // plain widget
        {"h\xC3\xA9!", true, {"h", "h\xC3\xA9", "h\xC3\xA9!"}},  // whole UTF-8 characters
    };
    for (const Case& c : cases) {
        // The same markup is one step or many depending on this switch: "<b>x</b>" in a plain
        // widget is typed as eight separate characters.
        text->SetSupportRichText(c.rich);
        EXPECT_EQ(Steps(c.message), c.steps) << c.message;
    }
}

TEST_F(TextWriterTest, EmptyMessagesFinishingAndClearing) {
    bool called = false;
    writer->SetText("", 1.0f, [&] { called = true; });
    EXPECT_TRUE(called) << "at once, without waiting";

    called = false;
    writer->SetText("hello", 0.1f, [&] { called = true; });
    // Half a step has passed, so the message is still being typed when FinishMessage fills in the
    // rest.
    world.Step(0.05f);
    writer->FinishMessage();
    EXPECT_EQ(text->text(), "hello");
    for (int i = 0; i < 20; ++i) world.Step(0.05f);
    EXPECT_FALSE(called) << "the stopped typing's callback is never called";
    EXPECT_EQ(text->text(), "hello");

    writer->SetText("abcd", 0.1f, [&] { called = true; });
    // "a" shows at once and "b" after 0.1 seconds, so "ab" has been typed by now. ClearMessage
    // wipes those two but does not stop the typing, and "c" and "d" follow.
    world.Step(0.11f);
    writer->ClearMessage();
    EXPECT_EQ(text->text(), "");
    for (int i = 0; i < 20; ++i) world.Step(0.05f);
    EXPECT_TRUE(called);
    EXPECT_EQ(text->text(), "cd") << "typing goes on appending";

    writer->SetText("first", 0.1f);
    // Started with no frame in between, so "first" is still being typed. Only "xy" may remain,
    // without letters of the older message mixed in.
    writer->SetText("xy", 0.1f);
    for (int i = 0; i < 20; ++i) world.Step(0.05f);
    EXPECT_EQ(text->text(), "xy") << "a new message replaces the one under way";
}

TEST_F(TextWriterTest, TheTalkSoundTicksEveryOtherStep) {
    for (bool startsSet : {true, false}) {
        // A clip left playing by the previous pass would be read as a sound on the first step of
        // this one.
        audio->GetAudioSourceForChannel(2)->Stop();
        writer->SetSound(startsSet);
        std::vector<bool> talked;
        Steps("abcd", &talked);
        // Four characters give four samples; a different count would make the comparison below
        // line up the wrong steps.
        ASSERT_EQ(talked.size(), 4u);
        std::vector<bool> expect =
            startsSet ? std::vector<bool>{true, false, true, false} : std::vector<bool>{false, true, false, true};
        EXPECT_EQ(talked, expect) << (startsSet ? "starting set" : "starting clear");
        EXPECT_EQ(audio->GetAudioSourceForChannel(2)->clip()->name(), "Talk");
    }
}

}  // namespace
