#pragma once
// Plays the game through the same hub events a player raises: starts the run from the start
// screen, drives forward, stops and works the arm when a bin or mailbox is within reach, waits
// for a walker to come into the claw's reach and grabs it, sweeps the props off their posts with
// the arm held out, reaches the finish, continues on the level-complete screen and starts again.
#include <set>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/street/DestroyableComponent.h"
#include "game/street/GarbageTruckArm.h"
#include "game/street/GarbageTruckMovement.h"
#include "game/street/HookableComponent.h"
#include "game/street/PedestrianBot.h"

class StartScreen;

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
    // How long the bot waits beside a walker's lane for it to come by, in seconds.
    float m_walkerPatience = 12.0f;
    // A prop sweep starts this far before the prop and ends this far past it, in units.
    float m_sweepRunUp = 2.5f;
    float m_sweepRunOut = 1.5f;

private:
    enum class Phase { Menu, Driving, Braking, Arming, Waylaying, Sweeping, Finished };
    enum class Kind { Hookable, Walker, Prop };
    // Something to stop for: where the claw should stand (x) and what to do there.
    struct Job {
        Kind kind = Kind::Hookable;
        int64_t id = 0;
        float x = 0.0f;
        engine::Ref<HookableComponent> hookable;
        engine::Ref<DestroyableComponent> prop;
    };
    bool FindJob(Job& out) const;
    // Where the claw can stand beside a walker's lane without also reaching a bin or a mailbox.
    bool WaylayPoint(const PedestrianBot& walker, float& x) const;
    void Begin(Phase p);
    void Press(int button);
    void Release(int button);
    void UpdateRun();
    void FinishJob();
    // Buys the cheapest upgrade the bank can pay for, through its button (at most one a visit).
    void BuyUpgrade(StartScreen* start);
    float ClawX() const;

    Phase m_phase = Phase::Menu;
    bool m_forwardHeld = false;
    bool m_armHeld = false;
    bool m_sawHook = false;
    bool m_shopped = false;  // this visit of the start screen has tried to buy
    float m_phaseTime = 0.0f;
    float m_jobTime = 0.0f;  // seconds spent on a walker, waiting and reaching
    int m_completedRuns = 0;
    int m_restarts = 0;
    Job m_job;
    std::set<int64_t> m_done;  // jobs already done this run
    // Looked up once per level: the truck, its arm, the bins, mailboxes, walkers and props.
    void LookUp();
    engine::Ref<GarbageTruckMovement> m_truck;
    engine::Ref<GarbageTruckArm> m_arm;
    std::vector<engine::Ref<HookableComponent>> m_targets;
    std::vector<engine::Ref<PedestrianBot>> m_walkers;
    std::vector<engine::Ref<DestroyableComponent>> m_props;
};
