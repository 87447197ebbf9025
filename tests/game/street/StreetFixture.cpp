/*
 * Loads the street level for each test and advances it frame by frame. SetUp finds the truck and
 * arm that the driving and arm helpers use, and StepUntil is the bounded wait beneath those
 * helpers. Driving goes through the same button events the game screen sends, so StartGame comes
 * first.
 */
#include "StreetFixture.h"

#include <cstdlib>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "game/flow/GameScreen.h"
#include "game/flow/LevelCompleteScreen.h"
#include "game/flow/StartScreen.h"

using namespace engine;

void StreetFixture::SetUp() {
    // Saves and preferences of the level's start-up go to a folder of this test's own.
    static std::string dataDir = [] {
        // mkdtemp writes the folder's name over the X's, so this must be a writable array.
        char pattern[] = "/tmp/gt-street-XXXXXX";
        const char* d = mkdtemp(pattern);
        return std::string(d ? d : "/tmp");
    }();
    Application::SetPersistentDataPath(dataDir);
    Input::Reset();
    ASSERT_TRUE(SceneManager::LoadScene("Street"));
    Step();
    truck = world.FindObjectOfType<GarbageTruckMovement>();
    arm = world.FindObjectOfType<GarbageTruckArm>();
    ASSERT_NE(truck, nullptr);
    ASSERT_NE(arm, nullptr);
    // Runs before the five settling frames, so a subclass records the level one frame after
    // loading.
    OnLoaded();
    Step(5);
}

bool StreetFixture::StepUntil(const std::function<bool()>& done, float maxSeconds) {
    int frames = static_cast<int>(maxSeconds / kDt);
    // Testing before each step means a condition that already holds costs no frame; the final test
    // covers the last step.
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        Step();
    }
    return done();
}

void StreetFixture::StartGame() {
    auto* start = dynamic_cast<StartScreen*>(CurrentScreen());
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_NE(start, nullptr) << "the start screen shows";
    start->StartGame();
    Step(2);
    ASSERT_NE(dynamic_cast<GameScreen*>(CurrentScreen()), nullptr);
}

GameObject* StreetFixture::Find(const std::string& name) const {
    for (auto& o : world.objects())
        if (o->name() == name && !o->IsDestroying()) return o.get();
    return nullptr;
}

Transform* StreetFixture::FindTransform(const std::string& name) const {
    GameObject* go = Find(name);
    return go ? go->transform() : nullptr;
}

VTUserInterface::Screen* StreetFixture::CurrentScreen() const {
    auto* sm = VTUserInterface::ScreenManager::Exist() ? VTUserInterface::ScreenManager::Instance() : nullptr;
    return sm ? sm->GetCurrentScreen() : nullptr;
}

void StreetFixture::DriveTo(Transform* target) {
    Press(GameScreenButtonType::Forward);
    float goal = target->position().x;
    StepUntil([&] {
        float v = truck->movementSpeed();
        // Braking distance, v²/2a: speed 4 and deceleration 8 give 1, so with the goal at 10 the
        // button is released once the arm's pivot reaches 11, as forward is -X.
        float stop = v * v / (2.0f * truck->decelerationSpeed());
        return arm->pivotArm()->transform()->position().x - stop <= goal;
    });
    Release(GameScreenButtonType::Forward);
    StepUntil([&] { return truck->stateMachine().IsState(GarbageTruckMovement::States::IDLE); });
}

bool StreetFixture::ArmReaches(GarbageTruckArm::States state, float maxSeconds) {
    return StepUntil([&] { return arm->stateMachine().IsState(state); }, maxSeconds);
}
