#pragma once
// Loads the street scene headless and drives it frame by frame through the hub, as a player would.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/flow/GameplayEvents.h"
#include "game/flow/ScreenManager.h"
#include "game/street/GarbageTruckArm.h"
#include "game/street/GarbageTruckMovement.h"

class StreetFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override;
    // Called after the first frame of the scene, when every actor stands at its start pose.
    virtual void OnLoaded() {}

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kDt);
    }
    // Steps until `done` holds or `maxSeconds` of frames have passed; true when it held.
    bool StepUntil(const std::function<bool()>& done, float maxSeconds = 30.0f);
    void Press(GameScreenButtonType b) { GameplayEvents::SendButtonDown(b); }
    void Release(GameScreenButtonType b) { GameplayEvents::SendButtonUp(b); }
    // Presses the start screen's play action and waits for the game screen.
    void StartGame();
    engine::GameObject* Find(const std::string& name) const;
    // The transform of Find(name), or null.
    engine::Transform* FindTransform(const std::string& name) const;
    template <class T>
    T* FindComponent(const std::string& objectName) const {
        engine::Transform* t = FindTransform(objectName);
        return t ? t->GetComponent<T>() : nullptr;
    }
    VTUserInterface::Screen* CurrentScreen() const;
    // Drives forward and brakes so that the truck stands with its claw beside `target`.
    void DriveTo(engine::Transform* target);
    // Holds the arm button until the arm is in `state` (true) or `maxSeconds` pass.
    bool ArmReaches(GarbageTruckArm::States state, float maxSeconds = 10.0f);

    engine::World world;
    GarbageTruckMovement* truck = nullptr;
    GarbageTruckArm* arm = nullptr;
};
