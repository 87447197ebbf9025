/*
 * Plays the game by itself, sending the button events that the game screen sends for a player.
 * Update looks at the current screen: it shops and starts on the start screen, waits and resets on
 * the level-complete screen, and otherwise lets UpdateRun step through the phases of a run. A run
 * alternates between driving, braking for the next job and working the arm. FinishJob closes each
 * job by releasing the held buttons and noting its id, so that FindJob passes on to another.
 */
#include "game/street/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/flow/GameScreen.h"
#include "game/flow/GameplayEvents.h"
#include "game/flow/LevelCompleteScreen.h"
#include "game/flow/ScreenManager.h"
#include "game/flow/StartScreen.h"
#include "game/street/Bin.h"
#include "game/street/GarbageTruckAnimator.h"
#include "game/street/GarbageTruckArm.h"
#include "game/street/GarbageTruckMovement.h"
#include "game/street/MailBox.h"
#include "kit/economy/SimpleBank.h"
#include "kit/economy/UpgradeManager.h"
#include "kit/ui/UpgradeButton.h"
#include "services/UIAnimator.h"

using namespace engine;
using HubButton = GameplayEvents::ButtonType;

void AutoplayBot::Press(int b) { GameplayEvents::SendButtonDown(static_cast<HubButton>(b)); }
void AutoplayBot::Release(int b) { GameplayEvents::SendButtonUp(static_cast<HubButton>(b)); }

// Walkers get a list of their own because their stopping place has to be worked out by
// WaylayPoint, not read from their position. The lists are rebuilt only when the truck or arm
// reference is empty, so their users test each entry for null.
void AutoplayBot::LookUp() {
    World* w = World::Current();
    m_truck = w->FindObjectOfType<GarbageTruckMovement>();
    m_arm = w->FindObjectOfType<GarbageTruckArm>();
    m_targets.clear();
    m_walkers.clear();
    m_props.clear();
    for (HookableComponent* h : w->FindObjectsOfType<HookableComponent>()) {
        if (dynamic_cast<Bin*>(h) || dynamic_cast<MailBox*>(h)) m_targets.emplace_back(h);
        if (auto* p = dynamic_cast<PedestrianBot*>(h)) m_walkers.emplace_back(p);
    }
    for (DestroyableComponent* d : w->FindObjectsOfType<DestroyableComponent>()) m_props.emplace_back(d);
}

float AutoplayBot::ClawX() const {
    GarbageTruckArm* arm = m_arm.get();
    // FindJob checks for the arm before asking, so the fallback of 0 does not choose a job.
    return arm && arm->pivotArm() ? arm->pivotArm()->transform()->position().x : 0.0f;
}

bool AutoplayBot::WaylayPoint(const PedestrianBot& walker, float& x) const {
    Vector3 lane = walker.initRotation() * Vector3::forward();
    // A heading with an X part of 0.9 or more lies within about 26 degrees of the street's
    // direction.
    if (walker.m_laneLength <= 0.0f || std::fabs(lane.x) < 0.9f) return false;  // only lanes along the street
    float a = walker.initPosition().x, b = a + lane.x * walker.m_laneLength;
    // Keeps one unit away from both lane ends: a lane from X 10 to X 4 allows 5 to 9.
    float lo = std::min(a, b) + 1.0f, hi = std::max(a, b) - 1.0f;
    // A few steps ahead of the walker, so that it comes to the claw soon after the truck stops.
    float ahead = walker.transform()->position().x + walker.transform()->forward().x * 3.0f;
    ahead = std::clamp(ahead, lo, hi);
    // Compares X alone, so an object on either side of the street blocks the spot. This keeps the
    // claw from meeting a bin, mailbox or prop while it waits for the walker.
    auto clear = [&](float c) {
        for (auto& ref : m_targets)
            if (ref && std::fabs(ref->transform()->position().x - c) < 1.6f) return false;
        for (auto& ref : m_props)
            if (ref && std::fabs(ref->transform()->position().x - c) < 1.6f) return false;
        return true;
    };
    // Searches outwards in half-unit steps: from 6 it tries 6, 6.5, 5.5, 7, 5 and so on. The
    // offset may grow to the full width because the start can lie at one end of the range.
    for (float off = 0.0f; off <= hi - lo; off += 0.5f) {
        for (float c : {ahead + off, ahead - off}) {
            if (c >= lo && c <= hi && clear(c)) {
                x = c;
                return true;
            }
        }
    }
    return false;
}

bool AutoplayBot::FindJob(Job& out) const {
    GarbageTruckArm* arm = m_arm.get();
    if (!m_truck || !arm || !arm->pivotArm()) return false;
    float clawX = ClawX();
    float clawZ = arm->pivotArm()->transform()->position().z;
    float bestDx = 1e9f;
    bool found = false;
    auto consider = [&](Kind kind, int64_t id, float x, HookableComponent* h, DestroyableComponent* d) {
        // Jobs given up on are in this set too, so the bot does not go back to them during the
        // run.
        if (m_done.count(id)) return;
        // The truck drives towards -X: jobs ahead have a smaller X than the claw.
        float dx = clawX - x;
        // With the claw at X 20, a job at 15 gives 5 and one at 21 gives -1. The second counts
        // only if m_reachBehind is at least 1, and then wins as the smaller value. On a tie the
        // first one found stays.
        if (dx < -m_reachBehind || dx >= bestDx) return;
        bestDx = dx;
        out.kind = kind;
        out.id = id;
        out.x = x;
        out.hookable = engine::Ref<HookableComponent>(h);
        out.prop = engine::Ref<DestroyableComponent>(d);
        found = true;
    };
    for (auto& ref : m_targets) {
        HookableComponent* h = ref.get();
        if (!h || !h->IsState(HookableComponent::States::HOOKABLE)) continue;
        Vector3 p = h->transform()->position();
        if (std::fabs(p.z - clawZ) > m_maxSideDistance) continue;
        consider(Kind::Hookable, h->GetInstanceID(), p.x, h, nullptr);
    }
    for (auto& ref : m_walkers) {
        PedestrianBot* w = ref.get();
        float x = 0.0f;
        if (!w || !w->IsState(HookableComponent::States::HOOKABLE) || !WaylayPoint(*w, x)) continue;
        consider(Kind::Walker, w->GetInstanceID(), x, w, nullptr);
    }
    for (auto& ref : m_props) {
        DestroyableComponent* d = ref.get();
        if (!d || d->hasCollided()) continue;
        // The truck drives towards -X, so adding the run-up makes it stop short of the prop, with
        // room to extend the arm before sweeping.
        consider(Kind::Prop, d->GetInstanceID(), d->transform()->position().x + m_sweepRunUp, nullptr, d);
    }
    return found;
}

// The timeouts and menu delays measure m_phaseTime, so phases are changed through here to restart
// it.
void AutoplayBot::Begin(Phase p) {
    m_phase = p;
    m_phaseTime = 0.0f;
}

// Also serves for giving up: the job is marked done whether or not it succeeded.
void AutoplayBot::FinishJob() {
    if (m_armHeld) Release(static_cast<int>(HubButton::Arm));
    if (m_forwardHeld) Release(static_cast<int>(HubButton::Forward));
    m_armHeld = m_forwardHeld = false;
    m_done.insert(m_job.id);
    m_job = Job{};
    Begin(Phase::Driving);
}

void AutoplayBot::Update() {
    // Unscaled time keeps the bot's delays independent of the game's time scale.
    m_phaseTime += Time::unscaledDeltaTime();
    auto* sm = VTUserInterface::ScreenManager::Exist() ? VTUserInterface::ScreenManager::Instance() : nullptr;
    VTUserInterface::Screen* screen = sm ? sm->GetCurrentScreen() : nullptr;
    if (!m_truck || !m_arm) LookUp();

    if (auto* done = dynamic_cast<LevelCompleteScreen*>(screen)) {
        // True once per finish, so the run is counted a single time. The held flags are dropped
        // without sending releases; GameScreen::OnDestroy sends them for both buttons.
        if (m_phase != Phase::Finished) {
            Begin(Phase::Finished);
            m_forwardHeld = m_armHeld = false;
            ++m_completedRuns;
        }
        // Linger a moment on the level-complete screen, as a player would.
        if (m_phaseTime > 1.0f) {
            m_done.clear();
            m_job = Job{};
            done->ResetGame();
            ++m_restarts;
            Begin(Phase::Menu);
        }
        return;
    }
    if (auto* start = dynamic_cast<StartScreen*>(screen)) {
        // Shopping comes at a quarter of a second and the start at half a second; m_shopped limits
        // it to one try per visit.
        if (m_phase == Phase::Menu && m_phaseTime > 0.25f && !m_shopped) {
            m_shopped = true;
            BuyUpgrade(start);
        }
        if (m_phaseTime > 0.5f) {
            start->StartGame();
            m_shopped = false;
            // The start screen can remain current while a level loads, so StartGame may be called
            // again every half second; LevelFlow::Play refuses while loading. As the phase is no
            // longer Menu, nothing more is bought meanwhile.
            Begin(Phase::Driving);
        }
        return;
    }
    if (!dynamic_cast<GameScreen*>(screen) || !m_truck || !m_arm) return;
    UpdateRun();
}

void AutoplayBot::BuyUpgrade(StartScreen* start) {
    // The cheapest affordable upgrade, bought through its button on the start screen as a player would.
    auto* upgrades = VTGameplay::UpgradeManager::Instance();
    auto* bank = VTGameplay::SimpleBank::Instance();
    VTUserInterface::UpgradeButton* best = nullptr;
    int64_t bestCost = 0;
    for (auto* button : start->gameObject()->GetComponentsInChildren<VTUserInterface::UpgradeButton>()) {
        const std::string& name = button->type();
        if (!upgrades->IsRegistered(name) || upgrades->IsAtLevelCap(name)) continue;
        int64_t cost = upgrades->GetCost(name);
        // Of two upgrades at the same price the first one found is kept.
        if (!bank->CanAfford(cost) || (best && cost >= bestCost)) continue;
        best = button;
        bestCost = cost;
    }
    if (!best) return;
    best->OnPressed();
    // The price was noted before the press, while the level and coins are read after it.
    std::printf("[%8.2f] bought upgrade %s: level %d for %lld coins, coins %lld\n", engine::Time::time(),
                best->type().c_str(), upgrades->GetLevel(best->type()), static_cast<long long>(bestCost),
                static_cast<long long>(bank->Money()));
    std::fflush(stdout);
}

void AutoplayBot::UpdateRun() {
    GarbageTruckMovement* truck = m_truck.get();
    GarbageTruckArm* arm = m_arm.get();
    auto& armStates = arm->stateMachine();
    float reach = arm->armAnimator() ? arm->armAnimator()->GetAnimNormalizedTime(0) : 0.0f;
    // Reached out means that the forward animation has played to its end. Without an animator the
    // value stays 0, and the phases end through their other conditions.
    bool reachedOut = armStates.IsState(GarbageTruckArm::States::FORWARD) && reach >= 1.0f;
    switch (m_phase) {
        case Phase::Menu:
        case Phase::Finished:
            Begin(Phase::Driving);
            break;
        case Phase::Driving: {
            if (!m_forwardHeld) {
                Press(static_cast<int>(HubButton::Forward));
                m_forwardHeld = true;
            }
            Job job;
            if (!FindJob(job)) break;
            // Release early enough that the truck stops with the claw where the job wants it.
            float v = truck->movementSpeed();
            // Braking distance is v * v / (2 * a): speed 6 and deceleration 9 give 36 / 18 = 2.
            // With the claw at 20 and m_reachAhead at 1, the button is then released once the
            // job's X is 17.5 or more. Zero deceleration counts as no braking distance, avoiding
            // the division.
            float stop = truck->decelerationSpeed() > 0.0f ? v * v / (2.0f * truck->decelerationSpeed()) : 0.0f;
            if (ClawX() - stop - job.x <= m_reachAhead * 0.5f) {
                Release(static_cast<int>(HubButton::Forward));
                m_forwardHeld = false;
                m_job = job;
                m_jobTime = 0.0f;
                Begin(Phase::Braking);
            }
            break;
        }
        case Phase::Braking:
            // The arm is used only after the truck has come to rest, since the stopping point was
            // chosen for the claw's position.
            if (truck->stateMachine().IsState(GarbageTruckMovement::States::IDLE)) {
                if (m_job.kind == Kind::Walker) {
                    Begin(Phase::Waylaying);
                    break;
                }
                Press(static_cast<int>(HubButton::Arm));
                m_armHeld = true;
                m_sawHook = false;
                Begin(m_job.kind == Kind::Prop ? Phase::Sweeping : Phase::Arming);
            }
            break;
        case Phase::Waylaying: {
            m_jobTime += Time::unscaledDeltaTime();
            HookableComponent* w = m_job.hookable.get();
            // Gives up when the walker is gone, can no longer be hooked, or has taken longer than
            // the bot's patience.
            if (!w || !w->IsState(HookableComponent::States::HOOKABLE) || m_jobTime > m_walkerPatience) {
                FinishJob();
                break;
            }
            // Reach out as the walker comes near: the claw's trigger meets its lane late in the reach.
            float gap = ClawX() - w->transform()->position().x;
            // The gap is positive for a walker at a smaller X. With the claw at 10 and the walker
            // at 8, facing +X gives a positive product, so it is approaching; facing -X gives a
            // negative one.
            bool coming = gap * w->transform()->forward().x > 0.0f;
            // The lower bound rejects a walker too close for the arm to extend in time, and the
            // idle check waits until an earlier reach has been drawn back.
            if (coming && std::fabs(gap) > 0.9f && std::fabs(gap) < 1.6f &&
                armStates.IsState(GarbageTruckArm::States::IDLE)) {
                Press(static_cast<int>(HubButton::Arm));
                m_armHeld = true;
                m_sawHook = false;
                Begin(Phase::Arming);
            }
            break;
        }
        case Phase::Arming: {
            // Begin leaves m_jobTime alone, so the patience covers all attempts at one walker,
            // including the time spent reaching.
            if (m_job.kind == Kind::Walker) m_jobTime += Time::unscaledDeltaTime();
            if (arm->hooked()) m_sawHook = true;
            // An idle arm alone proves nothing, as it may not have started yet; only idle after a
            // hook was seen means a full cycle.
            bool cycleDone = m_sawHook && armStates.IsState(GarbageTruckArm::States::IDLE);
            if (reachedOut || cycleDone || m_phaseTime > 15.0f) {
                if (reachedOut && !m_sawHook && m_job.kind == Kind::Walker) {
                    // Missed the walker: pull back and wait for it to come by again.
                    Release(static_cast<int>(HubButton::Arm));
                    m_armHeld = false;
                    Begin(Phase::Waylaying);
                    break;
                }
                FinishJob();
            }
            break;
        }
        case Phase::Sweeping: {
            DestroyableComponent* prop = m_job.prop.get();
            // With the arm held out, drive past the prop: the claw sweeps it off its post.
            if (reachedOut && !m_forwardHeld) {
                Press(static_cast<int>(HubButton::Forward));
                m_forwardHeld = true;
            }
            // The sweep is over when the prop is gone, has been hit, or lies more than
            // m_sweepRunOut behind the claw.
            bool past = !prop || ClawX() < prop->transform()->position().x - m_sweepRunOut || prop->hasCollided();
            // Being past counts only once the truck is driving again; the ten-second limit ends a
            // sweep that never gets that far.
            if ((m_forwardHeld && past) || m_phaseTime > 10.0f) FinishJob();
            break;
        }
    }
}
