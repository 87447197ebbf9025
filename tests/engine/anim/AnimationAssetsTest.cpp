/*
 * Loads animation clips and controllers from JSON files and checks both the resulting data and
 * what is logged. The fixture points the global asset root at a scratch folder, where tests write
 * their files and then load them by relative path. Loaded assets are cached, so the cache is
 * emptied whenever the root changes. Good files are followed through to an Animator moving objects
 * in a World, while broken ones have to load as empty assets with a single error. The last test
 * does without the fixture and reads the files below the normal root.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Points the asset root at a scratch folder for the test and back afterwards.
class AnimationAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot = AnimationAssets::root();
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("anim-assets-" + std::to_string(::getpid()));
        fs::create_directories(dir / "Animations");
        AnimationAssets::SetRoot(dir.string());
        // Without this, a relative path could still be answered by an asset loaded under the
        // previous root.
        AnimationAssets::ClearCache();
    }
    void TearDown() override {
        AnimationAssets::SetRoot(previousRoot);
        AnimationAssets::ClearCache();
        fs::remove_all(dir);
    }
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded. It does not make folders: only "Animations" exists.
    void Write(const std::string& relative, const std::string& text) { std::ofstream(dir / relative) << text; }

    std::string previousRoot;
    fs::path dir;
};

TEST_F(AnimationAssetsTest, LoadsClipsAndControllersByRelativePath) {
    // Leaves out a name and a length, which then come from the file name and the last key. The
    // second curve has no path and so drives the animated object itself.
    Write("Animations/Reach.anim.json", R"({
        "loop": true,
        "curves": [
            {"path": "Arm", "property": "localPosition", "keys": [[0, [0, 0, 0]], [1, [2, 4, 0]]]},
            {"property": "localEulerAngles.z", "keys": [[0, 0], [1, 90]]}
        ],
        "events": [{"time": 0.5, "function": "Hit", "arg": 2.5}]
    })");
    Write("Animations/Arm.controller.json", R"({
        "parameters": [{"name": "Direction_Arm", "default": 1}],
        "layers": [{"name": "Arm", "speedParameter": "Direction_Arm",
                    "states": [{"name": "Reach", "clip": "Animations/Reach"}]}]
    })");
    // Starts before the first load, so the final check covers loading as well as playing.
    LogCapture log;
    auto clip = AnimationClip::Load("Animations/Reach");
    // Equal pointers: the path with and without its ending leads to the same object.
    EXPECT_EQ(clip, AnimationClip::Load("Animations/Reach.anim.json"));  // one cached asset
    EXPECT_EQ(clip->name(), "Reach");
    EXPECT_TRUE(clip->isLooping());
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);  // derived from the last key
    ASSERT_EQ(clip->curves().size(), 4u);   // the vector curve became x, y, z
    // Index 1 is the y part of the vector curve, which runs from 0 to 4 and so stands at 2
    // halfway.
    EXPECT_FLOAT_EQ(clip->curves()[1].curve.Evaluate(0.5f), 2.0f);
    ASSERT_EQ(clip->events().size(), 1u);
    EXPECT_FLOAT_EQ(clip->events()[0].argument.floatValue, 2.5f);

    World world;
    GameObject* truck = GameObject::Create("Truck");
    // The clip's path "Arm" is resolved from the object with the Animator, so the arm has to be
    // its child.
    GameObject::Create("Arm")->transform()->SetParent(truck->transform(), false);
    Animator* animator = truck->AddComponent<Animator>();
    animator->SetControllerPath("Animations/Arm");
    ASSERT_EQ(animator->layerCount(), 1);
    EXPECT_EQ(animator->runtimeAnimatorController()->layers()[0].states[0].clip, clip);
    // A quarter of the one-second clip: y reaches 4 * 0.25 = 1 and the angle 90 * 0.25 = 22.5
    // degrees.
    world.Step(0.25f);
    EXPECT_NEAR(truck->transform()->Find("Arm")->localPosition().y, 1.0f, 1e-4f);
    EXPECT_NEAR(truck->transform()->localEulerAngles().z, 22.5f, 1e-3f);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(AnimationAssetsTest, BrokenFilesLogOneErrorNamingTheFileAndLoadEmpty) {
    struct Case {
        const char* file;
        const char* text;
    };
    // BadProperty holds two bad curves and still has to give one error: problems are gathered per
    // file, not logged one by one.
    const Case clips[] = {
        {"Animations/Truncated.anim.json", R"({"curves": [)"},
        {"Animations/NotAnObject.anim.json", "[1, 2, 3]"},
        {"Animations/BadProperty.anim.json",
         R"({"curves": [{"property": "material.shininess", "keys": [[0, 1]]}, {"property": "localScale.w", "keys": [[0, 1]]}]})"},
        {"Animations/BadKeys.anim.json", R"({"curves": [{"property": "localPosition.x", "keys": [[1, 0], [0, 1]]}]})"},
        {"Animations/BadEvent.anim.json", R"({"events": [{"time": "soon", "function": "Hit"}]})"},
    };
    for (const auto& c : clips) {
        Write(c.file, c.text);
        LogCapture log;
        auto clip = AnimationClip::Load(c.file);
        // A broken file gives an empty clip and not a null pointer, so there is still an object to
        // ask for its contents.
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(clip->empty()) << c.file;
        EXPECT_EQ(log.Count(LogType::Error), 1) << c.file;
        EXPECT_TRUE(log.Contains(c.file)) << c.file;
    }

    // A bad curve loses only itself.
    Write("Animations/Partly.anim.json", R"({"curves": [
        {"property": "localPosition.x", "keys": [[0, 0], [1, 1]]},
        {"property": "localPosition.q", "keys": [[0, 0]]}]})");
    LogCapture partly;
    // The curve for x survives beside the unknown "q", unlike in the files above, where nothing
    // usable was left.
    EXPECT_EQ(AnimationClip::Load("Animations/Partly")->curves().size(), 1u);
    EXPECT_EQ(partly.Count(LogType::Error), 1);

    // A null text means that no file is written, which is the missing-file case. BadDefault has
    // two faults, an unknown default state and an undeclared parameter, but counts as one error.
    const Case controllers[] = {
        {"Animations/Missing.controller.json", nullptr},
        {"Animations/Garbage.controller.json", "{layers"},
        {"Animations/NoStates.controller.json", R"({"layers": [{"name": "Base"}]})"},
        {"Animations/BadDefault.controller.json",
         R"({"layers": [{"states": [{"name": "A"}], "defaultState": "B", "speedParameter": "Undeclared"}]})"},
    };
    for (const auto& c : controllers) {
        if (c.text) Write(c.file, c.text);
        LogCapture log;
        World world;
        Animator* animator = GameObject::Create("Pedestrian")->AddComponent<Animator>();
        animator->SetControllerPath(c.file);
        world.Step(0.1f);  // a broken controller must not break the frame
        // Counted after the frame, so a second report made while stepping would fail here.
        EXPECT_EQ(log.Count(LogType::Error), 1) << c.file;
        EXPECT_TRUE(log.Contains(c.file)) << c.file;
    }
}

TEST(AnimationExampleAssetsTest, ShippedAnimationFilesLoadCleanly) {
    // Makes the files load afresh, so that their problems are logged during this test and not
    // hidden by an earlier load.
    AnimationAssets::ClearCache();
    fs::path root = fs::path(AnimationAssets::root()) / "Animations";
    ASSERT_TRUE(fs::exists(root));
    LogCapture log;
    // Without a count, a folder with no matching files would pass.
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        std::string path = entry.path().string();
        if (path.ends_with(".anim.json"))
            EXPECT_FALSE(AnimationClip::Load(path)->empty()) << path;
        else if (path.ends_with(".controller.json"))
            EXPECT_FALSE(AnimatorController::Load(path)->empty()) << path;
        else
            continue;
        ++files;
    }
    EXPECT_GT(files, 0);
    // Any logged line fails the test, warnings included, and its text is shown in the result.
    for (const auto& line : log.lines()) ADD_FAILURE() << line.message;
}

}  // namespace
