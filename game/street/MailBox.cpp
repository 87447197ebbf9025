/*
 * Ties collisions between the "MailBox" layer and the claw to the grab: off once hooked, on again
 * at a restart or after a correct release.
 */
#include "game/street/MailBox.h"

#include "engine/core/Reflect.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(MailBox)

void MailBox::StartOnEnter() {
    HookableComponent::StartOnEnter();
    m_emptied = false;
    IgnoreLayer("MailBox", false);
}

void MailBox::HookedOnEnter() {
    HookableComponent::HookedOnEnter();
    IgnoreLayer("MailBox", true);
}

void MailBox::FreeComponent(bool correct) {
    HookableComponent::FreeComponent(correct);
    // Requested for every release, correct or not.
    m_stateMachine.SetState(States::FREE);
}

Routine MailBox::DoNotIgnoreLayer() {
    // The delay gives the dropped box time to leave the claw.
    co_await WaitForSeconds(0.5f);
    IgnoreLayer("MailBox", false);
}
