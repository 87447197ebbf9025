#pragma once
// Plays the game through the same hub events a player raises: starts the run from the start
// screen, drives forward, stops and works the arm when a bin or mailbox is within reach, reaches
// the finish, continues on the level-complete screen and starts again.
#include <set>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/street/GarbageTruckArm.h"
#include "game/street/GarbageTruckMovement.h"
#include "game/street/HookableComponent.h"

class AutoplayBot : public engine::Behaviour {
public:
    void Update() override;

    int completedRuns() const { return m_completedRuns; }
    // The last completed run has been continued from the level-complete screen (restarted).
    bool restartedAfterRun() const { return m_restarts >= m_completedRuns; }
    // Lateral reach of the arm and how far ahead (along -X) a target may be, in units.
    float m_reachAhead = 1.2f;
    float m_reachBehind = 0.4f;
    float m_maxSideDistance = 4.5f;

private:
    enum class Phase { Menu, Driving, Braking, Arming, Finished };
    HookableComponent* FindTarget() const;
    void Press(int button);
    void Release(int button);

    Phase m_phase = Phase::Menu;
    bool m_forwardHeld = false;
    bool m_armHeld = false;
    bool m_sawHook = false;
    float m_phaseTime = 0.0f;
    int m_completedRuns = 0;
    int m_restarts = 0;
    engine::Ref<HookableComponent> m_target;
    std::set<int64_t> m_done;  // targets already worked this run
    // Looked up once per level: the truck, its arm and the bins and mailboxes.
    void LookUp();
    engine::Ref<GarbageTruckMovement> m_truck;
    engine::Ref<GarbageTruckArm> m_arm;
    std::vector<engine::Ref<HookableComponent>> m_targets;
};
