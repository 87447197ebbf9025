// Broken entries of clip and controller files: the one logged line names the first problem by
// its JSON path, and only the broken entry is lost.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Debug.h"

using namespace engine;

namespace {

// One input with the exact log text it must produce, shared by the clip and controller tests. An
// empty message stands for input that must log nothing.
struct Case {
    const char* text;
    const char* message;  // the logged line after "<kind> '<file>': "
    size_t kept;          // curves + events of a clip, states + transitions of a controller's first layer
};

TEST(AnimationFileProblemsTest, ClipEntriesAreNamedByPathAndLostAlone) {
    // The first case loses its whole vector curve to one short key but keeps "active". The second
    // is valid and keeps 3, as a vector becomes one curve per axis. In the fourth the bad event is
    // named although the negative length comes earlier in the text; the length is only counted
    // among the further problems.
    const Case cases[] = {
        {R"({"curves": [{"property": "localPosition", "keys": [[0, [1, 2]]]}, {"property": "active", "keys": [[0, 1]]}]})",
         "/curves/0: key 0 of 'localPosition' must be [time, [3 numbers]]", 1},
        {R"({"curves": [{"property": "localScale", "keys": [{"time": 0, "value": [1, 2, 3]}]}]})", "", 3},
        {R"({"events": [{"time": 1, "function": "Hit", "arg": {"prefab": "Truck"}}, {"time": 2, "function": "Hit"}]})",
         "/events/0/arg: \"arg\" must be a number, a string or a boolean", 1},
        {R"({"length": -1, "events": [{"time": 0, "function": "A"}, {"function": "B"}]})",
         "/events/1: an event needs a numeric \"time\" and a \"function\" name (and 1 more problems)", 1},
        {R"({"curves": [{"property": "color.a", "keys": [{"time": 0, "value": 1, "inTangent": 0}]}]})",
         "/curves/0/keys/0: a key needs both tangents or neither", 0},
        {R"({"curves": [{"property": "color.a", "keys": [[0, 1, 0]]}, {"property": "color.r"}]})",
         "/curves/0/keys/0: a key is [time, value], [time, value, inTangent, outTangent] or an object (and 1 more "
         "problems)",
         0},
    };
    for (const Case& c : cases) {
        LogCapture log;
        auto clip = AnimationClip::FromJson(nlohmann::json::parse(c.text), "c.anim.json");
        EXPECT_EQ(clip->curves().size() + clip->events().size(), c.kept) << c.text;
        if (*c.message == '\0') {
            EXPECT_TRUE(log.lines().empty()) << c.text;
            // Skips the checks below, which expect exactly one line.
            continue;
        }
        // Fatal on a mismatch, since the next line reads the first entry.
        ASSERT_EQ(log.lines().size(), 1u) << c.text;
        EXPECT_EQ(log.lines()[0].message, std::string("AnimationClip 'c.anim.json': ") + c.message);
    }
}

TEST(AnimationFileProblemsTest, ControllerEntriesAreNamedByPathAndLayersKeepTheirPlace) {
    // In the first case the repeated "A" and the "B" with a bad speed are both dropped, which
    // leaves 1. The second keeps state A and its transition to itself, so 2. In the third the
    // rejected parameter "P" causes a follow-on problem in the layer that names it, yet the state
    // stays.
    const Case cases[] = {
        {R"({"layers": [{"states": [{"name": "A"}, {"name": "A"}, {"name": "B", "speed": "fast"}]}]})",
         "/layers/0/states/2/speed: expected a number, got string (and 1 more problems)", 1},
        {R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "Z"}, {"from": "A", "to": "A"}]}]})",
         "/layers/0/transitions/0: no state 'Z' in this layer", 2},
        {R"({"parameters": [{"name": "P", "type": "int"}], "layers": [{"speedParameter": "P", "states": [{"name": "A"}]}]})",
         "/parameters/0: only float parameters exist, not 'int' (and 1 more problems)", 1},
        {R"({"layers": [{"states": 4}, {"states": [{"name": "A"}]}]})",
         "/layers/0/states: expected an array, got number", 0},
    };
    for (const Case& c : cases) {
        LogCapture log;
        auto controller = AnimatorController::FromJson(nlohmann::json::parse(c.text), "c.controller.json");
        // The last case depends on this: a layer with unusable states stays as an empty one, so
        // the layer after it keeps index 1. Were it dropped, the loop would read the second layer
        // and count 1 instead of 0.
        ASSERT_FALSE(controller->layers().empty()) << c.text;
        size_t kept = 0;
        // Each surviving state counts as one, plus its surviving transitions.
        for (const auto& s : controller->layers()[0].states) kept += 1 + s.transitions.size();
        EXPECT_EQ(kept, c.kept) << c.text;
        ASSERT_EQ(log.lines().size(), 1u) << c.text;
        EXPECT_EQ(log.lines()[0].message, std::string("AnimatorController 'c.controller.json': ") + c.message);
    }
}

}  // namespace
