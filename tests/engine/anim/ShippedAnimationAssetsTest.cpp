// Every shipped clip and controller, and the documented examples, described field by field and
// compared with the committed description (golden/animation-assets.txt): a change to how these
// files are read shows up as a difference here, an intended one is written back with
// GT_UPDATE_GOLDENS=1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Debug.h"
#include "support/GoldenText.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Exact: two floats print the same only when they are the same.
std::string F(float v) {
    // `%a` writes the binary value in hexadecimal, so nothing is rounded away, and widening a
    // float to double is exact too. Changing this format changes nearly every line of the golden
    // file.
    char buf[48];
    std::snprintf(buf, sizeof buf, "%a", static_cast<double>(v));
    return buf;
}

// The wrap modes are printed as their enum numbers, so reordering that enum changes the
// description even when the files are read the same way. Keys appear in stored order with both
// tangents, which exposes how linear, smooth and constant curves were turned into tangents.
std::string Describe(const AnimationCurve& c) {
    std::ostringstream out;
    out << "wrap " << static_cast<int>(c.preWrapMode()) << "/" << static_cast<int>(c.postWrapMode()) << " keys";
    for (const Keyframe& k : c.keys())
        out << " [" << F(k.time) << " " << F(k.value) << " " << F(k.inTangent) << " " << F(k.outTangent) << "]";
    return out.str();
}

// All the value fields are printed whatever `type` says, so a value that ends up in the wrong
// field shows as a difference too.
std::string Describe(const ActionArg& a) {
    std::ostringstream out;
    out << "arg " << static_cast<int>(a.type) << " " << a.intValue << " " << F(a.floatValue) << " '" << a.stringValue
        << "' " << a.boolValue;
    return out.str();
}

// The indent is put before each line so that a controller can nest its clips under their states.
// Curves and events keep the order in which the clip holds them, so a change of order counts as a
// difference.
std::string Describe(const AnimationClip& clip, const std::string& indent) {
    std::ostringstream out;
    out << indent << "clip '" << clip.name() << "' length " << F(clip.length()) << " loop " << clip.isLooping() << "\n";
    for (const auto& c : clip.curves())
        out << indent << "  curve '" << c.path << "' " << AnimationClip::PropertyName(c.property, c.component) << " "
            << Describe(c.curve) << "\n";
    for (const auto& e : clip.events())
        out << indent << "  event " << F(e.time) << " " << e.functionName << " " << Describe(e.argument) << "\n";
    return out.str();
}

// Walks parameters, then layers, their states and each state's transitions, in stored order. Name
// hashes are printed beside the names, so a change to the hash function is caught even though
// every name still reads the same. Default states and transition targets appear just as the loader
// resolved them.
std::string Describe(const AnimatorController& c) {
    std::ostringstream out;
    out << "controller '" << c.name() << "'\n";
    for (const auto& p : c.parameters())
        out << "  parameter " << p.name << " " << p.nameHash << " " << F(p.defaultFloat) << "\n";
    for (const auto& l : c.layers()) {
        out << "  layer '" << l.name << "' weight " << F(l.defaultWeight) << " default " << l.defaultState << "\n";
        for (const auto& s : l.states) {
            out << "    state '" << s.name << "' " << s.nameHash << " " << s.fullPathHash << " speed " << F(s.speed)
                << " parameter '" << s.speedParameter << "'\n";
            // A state may have no clip, like "None" in the documented controller; it then gets its
            // own line and transitions only.
            if (s.clip) out << Describe(*s.clip, "      ");
            for (const auto& t : s.transitions)
                out << "      transition to " << t.destination << " exit " << F(t.exitTime) << " duration "
                    << F(t.duration) << " fixed " << t.fixedDuration << " offset " << F(t.offset) << "\n";
        }
    }
    return out.str();
}

fs::path GoldenFile() {
    // Starts from the source assets directory and steps over to its sibling `tests`.
    // `lexically_normal` folds the ".." by text alone, without needing the file to exist.
    return (fs::path(GT_SOURCE_ASSETS) / ".." / "tests" / "engine" / "anim" / "golden" / "animation-assets.txt")
        .lexically_normal();
}

// The clip and controller examples of docs/ANIMATION.md.
const char* const kDocumentedClip = R"({
  "name": "GarbageTruck_ArmUp", "length": 1.2, "loop": false,
  "curves": [
    {"path": "Arm", "property": "localEulerAngles.z", "keys": [[0, 0], [1.2, -80]]},
    {"path": "Arm/Claw", "property": "localPosition", "interpolation": "smooth",
     "keys": [[0, [0, 1, 0]], [0.6, [0, 1.4, 0.2]], [1.2, [0, 1, 0]]]},
    {"path": "", "property": "color.a",
     "keys": [{"time": 0, "value": 1, "inTangent": 0, "outTangent": 0}, [1.2, 0]]},
    {"path": "Arm/Lid", "property": "active", "interpolation": "constant", "keys": [[0, 1], [0.9, 0]]},
    {"property": "localScale.y", "preWrapMode": "pingpong", "postWrapMode": "loop",
     "keys": [[0, 1, 0.5, 0.25], [0.5, 2], [1, 1, -1, 0]]}
  ],
  "events": [
    {"time": 0.8, "function": "ThrowTrashAnimationEvent"},
    {"time": 0.5, "function": "SetLevel", "arg": 3},
    {"time": 0.25, "function": "Say", "arg": "hi"},
    {"time": 0.1, "function": "Toggle", "arg": true},
    {"time": 0.9, "function": "Scale", "arg": 2.5},
    {"time": 1.0, "function": "Nothing", "arg": null}
  ]
})";

// Mixes the forms a state's clip can take: a path, an object written in place, null, or no entry
// at all. The clips given by path are shipped files, and Describe prints a state's clip in full,
// so editing one of them can change this section of the golden text as well as its own.
const char* const kDocumentedController = R"({
  "name": "GarbageTruck",
  "parameters": [{"name": "Direction_Arm", "default": 1}, {"name": "Direction_Claw", "type": "float", "default": -1}],
  "layers": [
    {"name": "Arm", "speedParameter": "Direction_Arm", "defaultState": "GarbageTruck_ArmUp",
     "states": [
       {"name": "None"},
       {"name": "GarbageTruck_ArmForward", "clip": "Animations/Truck/ArmForward"},
       {"name": "GarbageTruck_ArmUp", "clip": "Animations/Truck/ArmUp", "speed": 1.5},
       {"name": "GarbageTruck_ArmPush", "clip": "Animations/Truck/ArmPush", "speedParameter": "Direction_Claw"}
     ]},
    {"name": "Claw", "weight": 0.5, "speedParameter": "Direction_Claw",
     "states": [{"name": "GarbageTruck_Armclose", "clip": "Animations/Truck/ArmClose"}]},
    {"states": [{"name": "Show", "clip": {"length": 0.5, "curves": []}}, {"name": "Idle", "clip": null}],
     "transitions": [{"from": "Show", "to": "Idle", "exitTime": 1, "duration": 0.25,
                      "fixedDuration": true, "offset": 0.1},
                     {"from": "Idle", "to": "Show"}]}
  ]
})";

// Curves on their own, in each shape a key and a curve may take.
const char* const kCurves[] = {
    "[[0, 0], [2, 4]]",
    "[[0, 1, 2, 3], [1, 2], [3, 0, -1, -2]]",
    R"({"interpolation": "constant", "keys": [[0, 1], [1, 2]]})",
    R"({"interpolation": "smooth", "keys": [[0, 0], [1, 3], [2, 1], [4, 4]]})",
    R"({"interpolation": "linear", "preWrapMode": "loop", "postWrapMode": "pingpong", "keys": [[0, 0], [1, 1]]})",
    R"({"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0}, [1, 1]], "postWrapMode": "clamp"})",
    R"({"keys": []})",
    "[]",
};

TEST(ShippedAnimationAssetsTest, LoadToTheRecordedObjects) {
    // Starts from an empty cache, so that the objects described come from reading the files now
    // and not from an earlier test in the same process.
    AnimationAssets::ClearCache();
    fs::path root = fs::path(AnimationAssets::root()) / "Animations";
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        std::string path = entry.path().string();
        if (path.ends_with(".anim.json") || path.ends_with(".controller.json")) files.push_back(path);
    }
    // Directory iteration has no specified order; sorting gives the text the same order on each
    // machine.
    std::sort(files.begin(), files.end());
    // Without this, a wrong root that still exists would leave only the documented examples to
    // compare.
    ASSERT_FALSE(files.empty());

    // Opened before the first load, so that messages from every section below are captured.
    LogCapture log;
    std::ostringstream all;
    for (const std::string& path : files) {
        // The path is written relative to the root and with forward slashes, so the headings do
        // not depend on where the checkout lies or on the platform's separator.
        all << "== " << fs::relative(path, root).generic_string() << "\n";
        if (path.ends_with(".anim.json"))
            all << Describe(*AnimationClip::Load(path), "");
        else
            all << Describe(*AnimatorController::Load(path));
    }
    all << "== documented clip\n"
        << Describe(*AnimationClip::FromJson(nlohmann::json::parse(kDocumentedClip), "doc.anim.json"), "");
    all << "== documented controller\n"
        << Describe(*AnimatorController::FromJson(nlohmann::json::parse(kDocumentedController), "doc.controller.json"));
    // Each text must parse, the two without keys included: an empty curve is valid input, not an
    // error. The heading repeats the JSON, which makes a difference easy to trace to its source.
    for (const char* text : kCurves) {
        AnimationCurve curve;
        std::string error;
        EXPECT_TRUE(AnimationCurve::FromJson(nlohmann::json::parse(text), curve, error)) << text << ": " << error;
        all << "== curve " << text << "\n" << Describe(curve) << "\n";
    }
    // Any captured line fails the test, whatever its severity, so a shipped file that loads with a
    // mere warning is not accepted either.
    for (const auto& line : log.lines()) ADD_FAILURE() << line.message;

    // Compared once, after all sections are gathered, so a single run shows every difference.
    goldentest::ExpectMatchesGoldenText(GoldenFile(), all.str());
}

}  // namespace
