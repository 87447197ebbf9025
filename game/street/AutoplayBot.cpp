#include "game/street/AutoplayBot.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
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

using namespace engine;
using Button = GameplayEvents::ButtonType;

void AutoplayBot::Press(int b) { GameplayEvents::SendButtonDown(static_cast<Button>(b)); }
void AutoplayBot::Release(int b) { GameplayEvents::SendButtonUp(static_cast<Button>(b)); }

void AutoplayBot::LookUp() {
    World* w = World::Current();
    m_truck = w->FindObjectOfType<GarbageTruckMovement>();
    m_arm = w->FindObjectOfType<GarbageTruckArm>();
    m_targets.clear();
    for (HookableComponent* h : w->FindObjectsOfType<HookableComponent>())
        if (dynamic_cast<Bin*>(h) || dynamic_cast<MailBox*>(h)) m_targets.emplace_back(h);
}

HookableComponent* AutoplayBot::FindTarget() const {
    GarbageTruckMovement* truck = m_truck.get();
    GarbageTruckArm* arm = m_arm.get();
    if (!truck || !arm || !arm->pivotArm()) return nullptr;
    float clawX = arm->pivotArm()->transform()->position().x;
    float clawZ = arm->pivotArm()->transform()->position().z;
    HookableComponent* best = nullptr;
    float bestDx = 1e9f;
    for (auto& ref : m_targets) {
        HookableComponent* h = ref.get();
        if (!h) continue;
        if (!h->IsState(HookableComponent::States::HOOKABLE) || m_done.count(h->GetInstanceID())) continue;
        Vector3 p = h->transform()->position();
        if (std::fabs(p.z - clawZ) > m_maxSideDistance) continue;
        // The truck drives towards -X: targets ahead have a smaller X than the claw.
        float dx = clawX - p.x;
        if (dx < -m_reachBehind) continue;
        if (dx < bestDx) {
            bestDx = dx;
            best = h;
        }
    }
    return best;
}

void AutoplayBot::Update() {
    m_phaseTime += Time::unscaledDeltaTime();
    auto* sm = VTUserInterface::ScreenManager::Exist() ? VTUserInterface::ScreenManager::Instance() : nullptr;
    VTUserInterface::Screen* screen = sm ? sm->GetCurrentScreen() : nullptr;
    if (!m_truck || !m_arm) LookUp();
    GarbageTruckMovement* truck = m_truck.get();
    GarbageTruckArm* arm = m_arm.get();

    if (auto* done = dynamic_cast<LevelCompleteScreen*>(screen)) {
        if (m_phase != Phase::Finished) {
            m_phase = Phase::Finished;
            m_phaseTime = 0.0f;
            m_forwardHeld = m_armHeld = false;
            ++m_completedRuns;
        }
        // Linger a moment on the level-complete screen, as a player would.
        if (m_phaseTime > 1.0f) {
            m_done.clear();
            done->ResetGame();
            ++m_restarts;
            m_phase = Phase::Menu;
            m_phaseTime = 0.0f;
        }
        return;
    }
    if (auto* start = dynamic_cast<StartScreen*>(screen)) {
        if (m_phaseTime > 0.5f) {
            start->StartGame();
            m_phase = Phase::Driving;
            m_phaseTime = 0.0f;
        }
        return;
    }
    if (!dynamic_cast<GameScreen*>(screen) || !truck || !arm) return;

    switch (m_phase) {
        case Phase::Menu:
        case Phase::Finished:
            m_phase = Phase::Driving;
            m_phaseTime = 0.0f;
            break;
        case Phase::Driving: {
            if (!m_forwardHeld) {
                Press(static_cast<int>(Button::Forward));
                m_forwardHeld = true;
            }
            HookableComponent* t = FindTarget();
            if (!t) break;
            // Release early enough that the truck stops with the claw beside the target.
            float v = truck->movementSpeed();
            float stop = truck->decelerationSpeed() > 0.0f ? v * v / (2.0f * truck->decelerationSpeed()) : 0.0f;
            float clawX = arm->pivotArm()->transform()->position().x;
            float dx = clawX - stop - t->transform()->position().x;
            if (dx <= m_reachAhead * 0.5f) {
                Release(static_cast<int>(Button::Forward));
                m_forwardHeld = false;
                m_target = t;
                m_phase = Phase::Braking;
                m_phaseTime = 0.0f;
            }
            break;
        }
        case Phase::Braking:
            if (truck->stateMachine().IsState(GarbageTruckMovement::States::IDLE)) {
                Press(static_cast<int>(Button::Arm));
                m_armHeld = true;
                m_sawHook = false;
                m_phase = Phase::Arming;
                m_phaseTime = 0.0f;
            }
            break;
        case Phase::Arming: {
            auto& asm_ = arm->stateMachine();
            if (arm->hooked()) m_sawHook = true;
            bool reachedOut = asm_.IsState(GarbageTruckArm::States::FORWARD) && arm->armAnimator() &&
                              arm->armAnimator()->GetAnimNormalizedTime(0) >= 1.0f;
            bool cycleDone = m_sawHook && asm_.IsState(GarbageTruckArm::States::IDLE);
            if (reachedOut || cycleDone || m_phaseTime > 15.0f) {
                Release(static_cast<int>(Button::Arm));
                m_armHeld = false;
                if (m_target) m_done.insert(m_target->GetInstanceID());
                m_target.reset();
                m_phase = Phase::Driving;
                m_phaseTime = 0.0f;
            }
            break;
        }
    }
}
