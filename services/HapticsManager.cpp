/*
 * Chooses a vibration back end and sends pulses to it through one gate: a back end must exist, it
 * must have reported support when installed, and the player's switch must be on. Single triggers
 * and routine-driven bursts both pass that gate. The per-frame press check looks at the selected
 * UI control and hands its pulse to Vostel instead of calling Trigger here.
 */
#include "services/HapticsManager.h"

#include <random>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "services/AndroidHapticsBridge.h"
#include "services/HapticsAndroid.h"
#include "services/HapticsRumble.h"
#include "services/Vostel.h"

namespace VTHaptics::Haptics {

void HapticsManager::Initialise() {
    // A phone pulses through its player view; elsewhere a game controller's rumble stands in.
    if (engine::AndroidBridge* bridge = engine::AndroidBridge::Device()) {
        Initialise(std::make_unique<HapticsAndroid>(std::make_shared<AndroidHapticsBridge>(bridge)));
        return;
    }
    Initialise(std::make_unique<HapticsRumble>());
}

void HapticsManager::Initialise(std::unique_ptr<HapticsBase> backend) {
    m_haptics = std::move(backend);
    // Asked once and kept: a later change in the back end's answer has no effect until Initialise
    // runs again.
    m_supported = m_haptics && m_haptics->IsSupported();
}

bool HapticsManager::Enabled() const { return VTCore::Vostel::GetBool(KEY_ENABLED, true); }

void HapticsManager::SetEnabled(bool enabled) { VTCore::Vostel::SetBool(KEY_ENABLED, enabled); }

void HapticsManager::Trigger(HapticType type) {
    // The switch is read for each pulse, so turning it off during a burst silences the remaining
    // pulses while the waits run on.
    if (m_haptics && m_supported && Enabled()) m_haptics->Trigger(static_cast<int>(type));
}

void HapticsManager::TriggerBurst(int hapticBurstAmount, float timeBetweenHapticsBurst, HapticType hapticType,
                                  bool useRealTime) {
    StartRoutine(BurstRoutine(hapticBurstAmount, timeBetweenHapticsBurst, hapticType, useRealTime));
}

engine::Routine HapticsManager::BurstRoutine(int amount, float timeBetween, HapticType type, bool useRealTime) {
    // A generator of its own per burst, seeded from the shared one so seeded runs repeat.
    std::mt19937 rng(engine::Random::NextUInt());
    // Each wait is a random share of timeBetween: 0.2 seconds with a draw of 0.5 waits 0.1
    // seconds.
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < amount; ++i) {
        Trigger(type);
        float wait = timeBetween * unit(rng);
        if (useRealTime)
            co_await engine::WaitForSecondsRealtime(wait);
        else
            co_await engine::WaitForSeconds(wait);
    }
}

void HapticsManager::Update() {
    bool pressed = engine::Input::GetMouseButtonDown(0) ||
                   (engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began);
    if (!pressed || !Enabled()) return;
    engine::EventSystem* es = engine::EventSystem::current();
    engine::GameObject* selected = es ? es->currentSelectedGameObject() : nullptr;
    // The control comes from the event system's current selection, not from the pointer's
    // position, so the result depends on what is selected when Update runs.
    if (!selected || !selected->GetComponent<engine::Selectable>() || selected->CompareTag(TAG_NO_HAPTIC)) return;
    VTCore::Vostel::TriggerHaptics(HapticType::SELECTION);
}

}  // namespace VTHaptics::Haptics

ENGINE_REGISTER_COMPONENT(VTHaptics::Haptics::HapticsManager)
