/*
 * Runs the arm through one grab cycle: FORWARD, CLOSE on a hit, BACKWARD, UP, DOWN, PUSH, UNPUSH
 * and back to IDLE. Buttons and the trigger start a step or cut it short, and the update callbacks
 * move on when a clip's normalised time reaches its end. m_hookableComponent ties the steps
 * together: while it is set, BACKWARD leads to UP and DOWN to PUSH; once it is cleared, both end
 * in IDLE. The FAKE states move just the claw. Without an animator the polled steps do not
 * advance.
 */
#include "game/street/GarbageTruckArm.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "game/street/Bin.h"
#include "game/street/GarbageTruckAnimator.h"
#include "game/street/HookableComponent.h"
#include "game/street/MailBox.h"
#include "game/street/TruckUpgrades.h"
#include "services/AudioAccess.h"
#include "services/AudioSoundList.h"
#include "services/Virovevi.h"
#include "services/Vostel.h"

using namespace engine;
using Button = GameplayEvents::ButtonType;
using AnimType = GarbageTruckAnimator::AnimType;

ENGINE_REGISTER_COMPONENT(GarbageTruckArm)

GarbageTruckArm::GarbageTruckArm() : m_stateMachine(States::COUNT) {}

void GarbageTruckArm::Awake() { m_animator = GetComponent<GarbageTruckAnimator>(); }

void GarbageTruckArm::Start() {
    auto& sm = m_stateMachine;
    sm.RegisterState(
        States::START, [this] { StartOnEnter(); }, nullptr, nullptr);
    sm.RegisterState(
        States::IDLE, [this] { IdleOnEnter(); }, nullptr, nullptr);
    sm.RegisterState(
        States::CLOSE, [this] { CloseOnEnter(); }, [this] { CloseOnUpdate(); }, nullptr);
    // FORWARD has no update step: a reach that meets nothing stays out until the button is
    // released.
    sm.RegisterState(
        States::FORWARD, [this] { ForwardOnEnter(); }, nullptr, nullptr);
    sm.RegisterState(
        States::BACKWARD, [this] { BackwardOnEnter(); }, [this] { BackwardOnUpdate(); }, nullptr);
    sm.RegisterState(
        States::UP, [this] { UpOnEnter(); }, [this] { UpOnUpdate(); }, nullptr);
    sm.RegisterState(
        States::DOWN, [this] { DownOnEnter(); }, [this] { DownOnUpdate(); }, nullptr);
    sm.RegisterState(
        States::PUSH, [this] { PushOnEnter(); }, [this] { PushOnUpdate(); }, nullptr);
    sm.RegisterState(
        States::UNPUSH, [this] { UnpushOnEnter(); }, [this] { UnpushOnUpdate(); }, nullptr);
    sm.RegisterState(
        States::FAKE_OPEN, [this] { FakeOpenOnEnter(); }, [this] { FakeOpenOnUpdate(); }, nullptr);
    sm.RegisterState(
        States::FAKE_CLOSE, [this] { FakeCloseOnEnter(); }, nullptr, nullptr);
    // Comes last because it enters START, which must be registered by then.
    RestartValues();
}

void GarbageTruckArm::OnEnable() {
    GameplayEvents::RestartedGame.Add(this, &GarbageTruckArm::GameplayEvents_RestartedGame);
    GameplayEvents::GameStarted.Add(this, &GarbageTruckArm::GameplayEvents_GameStarted);
    GameplayEvents::ButtonDownEvent.Add(this, &GarbageTruckArm::GameplayEvents_ButtonDown);
    GameplayEvents::ButtonUpEvent.Add(this, &GarbageTruckArm::GameplayEvents_ButtonUp);
}

void GarbageTruckArm::OnDisable() {
    GameplayEvents::RestartedGame.Remove(this, &GarbageTruckArm::GameplayEvents_RestartedGame);
    GameplayEvents::GameStarted.Remove(this, &GarbageTruckArm::GameplayEvents_GameStarted);
    GameplayEvents::ButtonDownEvent.Remove(this, &GarbageTruckArm::GameplayEvents_ButtonDown);
    GameplayEvents::ButtonUpEvent.Remove(this, &GarbageTruckArm::GameplayEvents_ButtonUp);
}

void GarbageTruckArm::Update() { m_stateMachine.Update(); }

void GarbageTruckArm::RestartValues() { m_stateMachine.SetState(States::START); }

void GarbageTruckArm::GameplayEvents_RestartedGame() { RestartValues(); }
void GarbageTruckArm::GameplayEvents_GameStarted() {
    // The arm upgrade plays every clip of the arm faster; read again at each start.
    if (m_animator) m_animator->SetSpeed(TruckUpgrades::ArmSpeedMultiplier());
    // Arm presses are accepted in IDLE alone, so until this event the arm stays in START and
    // ignores them.
    m_stateMachine.SetState(States::IDLE);
}

void GarbageTruckArm::GameplayEvents_ButtonDown(Button type) {
    if (type == Button::Fake_Arm) {
        // Taken from any state, unlike the arm button below.
        m_stateMachine.SetState(States::FAKE_CLOSE);
    } else if (type == Button::Arm) {
        if (m_stateMachine.IsState(States::IDLE)) m_stateMachine.SetState(States::FORWARD);
    }
}

void GarbageTruckArm::GameplayEvents_ButtonUp(Button type) {
    if (type == Button::Fake_Arm) {
        m_stateMachine.SetState(States::FAKE_OPEN);
        // Returns before OpenHook, so this button does not free a hooked object.
        return;
    }
    if (type != Button::Arm) return;
    auto& sm = m_stateMachine;
    // An early release turns the current movement back. From UP with an object hooked, DOWN
    // starts, OpenHook frees the object, and DOWN then ends in IDLE instead of PUSH.
    if (sm.IsState(States::CLOSE) || sm.IsState(States::FORWARD))
        sm.SetState(States::BACKWARD);
    else if (sm.IsState(States::UP))
        sm.SetState(States::DOWN);
    else if (sm.IsState(States::PUSH))
        sm.SetState(States::UNPUSH);
    // Also reached in BACKWARD and DOWN, where the movement goes on without the object. After PUSH
    // the entry to UNPUSH calls it too; the second call finds no hook and returns.
    OpenHook(true);
}

void GarbageTruckArm::ArmOnTriggerEnter(Collider* other) {
    if (!other) return;
    int layer = other->gameObject()->layer();
    if (layer != LayerMask::NameToLayer("Bin") && layer != LayerMask::NameToLayer("Pedestrian") &&
        layer != LayerMask::NameToLayer("MailBox"))
        return;
    // One object at a time: further contacts are ignored until the hook is cleared.
    if (m_hookableComponent) return;
    if (!m_stateMachine.IsState(States::FORWARD)) return;
    auto* hookable = other->gameObject()->GetComponent<HookableComponent>();
    // The reach must still be under way: contact at 0.8 hooks, contact at 1.0 or later does not.
    if (!hookable || !m_animator || m_animator->GetAnimNormalizedTime(0) >= 1.0f) return;
    m_hookableComponent = hookable;
    // Counted as hooked even when the object refuses to attach (not HOOKABLE).
    hookable->HookComponent(m_pivotArm.get());
    // The grab is heard and felt (both follow the player's settings).
    VTCore::AudioAccess* audio = VTCore::Virovevi::Instance()->Audio();
    if (audio && audio->AudioSoundList()) VTCore::Vostel::PlayOneShotSFX(audio->AudioSoundList()->PrizeBoxKeyUnlocked);
    VTCore::Vostel::TriggerHaptics(VTCore::Vostel::HapticType::LIGHT);
    m_stateMachine.SetState(States::CLOSE);
}

void GarbageTruckArm::OpenHook(bool correct) {
    HookableComponent* h = m_hookableComponent.get();
    // With nothing hooked the claw is left as it is.
    if (!h) return;
    if (m_animator) m_animator->PlayArmOpen();
    h->FreeComponent(correct);
    m_hookableComponent.reset();
}

void GarbageTruckArm::ThrowTrashAnimationEvent() {
    HookableComponent* h = m_hookableComponent.get();
    if (!h) return;
    // Paid once per emptying: a bin whose trash is already out, or a mailbox already tipped in
    // this run, has nothing more to give.
    if (auto* bin = dynamic_cast<Bin*>(h)) {
        if (!bin->trashInside()) return;
        bin->ThrowTrash();
        GameplayEvents::SendObjectEmptied(bin->gameObject());
    } else if (auto* box = dynamic_cast<MailBox*>(h)) {
        if (box->emptied()) return;
        // Marked before the event goes out, so a second call during or after it stops at the check
        // above.
        box->MarkEmptied();
        GameplayEvents::SendObjectEmptied(box->gameObject());
    }
}

void GarbageTruckArm::ActivateSpecialAnimationEvent() {
    // DOWN plays the same clip backwards, so an event arriving then is ignored. The cast gives
    // null for an empty hook or another kind of object.
    if (!m_stateMachine.IsState(States::UP)) return;
    if (auto* bin = dynamic_cast<Bin*>(m_hookableComponent.get())) bin->m_specialThrow = true;
}

void GarbageTruckArm::DeactivateSpecialAnimationEvent() {
    if (!m_stateMachine.IsState(States::UP)) return;
    if (auto* bin = dynamic_cast<Bin*>(m_hookableComponent.get())) bin->m_specialThrow = false;
}

// ---- states (t0: normalised time of the arm layer, t1: of the claw layer)

void GarbageTruckArm::StartOnEnter() {
    // Just drops the reference; FreeComponent is not called here.
    m_hookableComponent.reset();
    if (!m_animator) return;
    m_animator->PlayArmIdle();
    ReleaseArmHold();
    // A restart while the claw held something would otherwise leave it closed.
    m_animator->PlayArmOpen();
}

void GarbageTruckArm::IdleOnEnter() {
    if (!m_animator) return;
    m_animator->PlayArmIdle();
    ReleaseArmHold();
}

void GarbageTruckArm::ReleaseArmHold() {
    // CLOSE holds the arm layer (direction 0) and only the pull-back releases it. Leaving CLOSE any
    // other way (the claw-only button, a restart) would keep the hold, and the next reach would
    // resume the held "None" state instead of starting: the arm would not move.
    if (m_animator->GetAnimatorDirection(0) == 0.0f) m_animator->SetAnimatorDirection(1.0f, 0);
}

void GarbageTruckArm::ForwardOnEnter() {
    if (m_animator) m_animator->PlayArmForwardMovement();
}

void GarbageTruckArm::CloseOnEnter() {
    if (!m_animator) return;
    // Holds the reach where the object was met, so that BACKWARD resumes from that point: hooked
    // at 0.6, the arm runs back from 0.6 to 0.
    m_animator->PauseAnimation();
    m_animator->PlayArmClose();
}

void GarbageTruckArm::CloseOnUpdate() {
    // The first 0.05 s are skipped, so a claw time of 1 or more read right after entry cannot end
    // the state.
    if (m_stateMachine.GetStateTime() > 0.05f && m_animator && m_animator->GetAnimNormalizedTime(1) >= 1.0f)
        m_stateMachine.SetState(States::BACKWARD);
}

void GarbageTruckArm::BackwardOnEnter() {
    if (m_animator) m_animator->PlayArmBackwardMovement();
}

void GarbageTruckArm::BackwardOnUpdate() {
    // The clip runs backwards, so its end is 0. A hooked object is lifted next; an empty claw goes
    // to IDLE.
    if (m_animator && m_animator->GetAnimNormalizedTime(0) <= 0.0f)
        m_stateMachine.SetState(m_hookableComponent ? States::UP : States::IDLE);
}

void GarbageTruckArm::UpOnEnter() {
    if (m_animator) m_animator->PlayArmUpMovement();
}

void GarbageTruckArm::UpOnUpdate() {
    // UP and DOWN share one clip: if its time has run past 1 here, DOWN restarts it from 1 in
    // reverse.
    if (m_animator && m_animator->GetAnimNormalizedTime(0) >= 1.0f) m_stateMachine.SetState(States::DOWN);
}

void GarbageTruckArm::DownOnEnter() {
    if (m_animator) m_animator->PlayArmDownMovement();
}

void GarbageTruckArm::DownOnUpdate() {
    // An object freed during UP or DOWN leaves the reference empty, which skips the push.
    if (m_animator && m_animator->GetAnimNormalizedTime(0) <= 0.0f)
        m_stateMachine.SetState(m_hookableComponent ? States::PUSH : States::IDLE);
}

void GarbageTruckArm::PushOnEnter() {
    if (m_animator) m_animator->PlayArmPushMovement();
}

void GarbageTruckArm::PushOnUpdate() {
    if (m_animator && m_animator->GetAnimNormalizedTime(0) >= 1.0f) m_stateMachine.SetState(States::UNPUSH);
}

void GarbageTruckArm::UnpushOnEnter() {
    if (m_animator) m_animator->PlayArmUnpushMovement();
    // Lets go at the start of the return, with the arm still fully pushed out if PUSH ran to its
    // end.
    OpenHook(true);
}

void GarbageTruckArm::UnpushOnUpdate() {
    if (m_animator && m_animator->GetAnimNormalizedTime(0) <= 0.0f) m_stateMachine.SetState(States::IDLE);
}

void GarbageTruckArm::FakeCloseOnEnter() {
    // There is no update step here: the claw stays closed until the button is released.
    if (m_animator) m_animator->PlayArmClose();
}

void GarbageTruckArm::FakeOpenOnEnter() {
    if (m_animator) m_animator->PlayArmOpen();
}

void GarbageTruckArm::FakeOpenOnUpdate() {
    // Reads the claw layer, since the two FAKE states play the claw clip alone; entering IDLE then
    // lifts any hold left by CLOSE.
    if (m_animator && m_animator->GetAnimNormalizedTime(1) <= 0.0f) m_stateMachine.SetState(States::IDLE);
}
