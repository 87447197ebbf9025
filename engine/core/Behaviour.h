#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

// A component with an enabled flag, the per-frame callbacks and routines.
//
// Lifecycle (see docs/ENGINE.md for the frame order): Awake when first active in the hierarchy,
// OnEnable each time it becomes enabled and active, Start once before its first fixed step or
// frame, then FixedUpdate / Update / LateUpdate, OnDisable when disabled, deactivated or destroyed
// (routines stop with it), OnDestroy once at the end of the frame that destroyed it.
class Behaviour : public Component {
public:
    enum Callback : uint8_t { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4 };

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool value);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool started() const { return m_started; }

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Lifecycle callbacks: public so the engine can detect which ones a type overrides.
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    void InternalActivate() override;
    void InternalDeactivate() override;
    void InternalDestroy() override;

    template <class V>
    void Reflect(V& v) {
        v.Field("enabled", m_enabled);
    }

    // Which of Update/FixedUpdate/LateUpdate the concrete type overrides (set at creation).
    uint8_t callbackMask() const { return m_callbackMask; }
    void SetCallbackMask(uint8_t mask) { m_callbackMask = mask; }

protected:
    friend class World;
    bool m_enabled = true;

private:
    void Enable();
    void Disable();

    bool m_started = false;
    bool m_enabledActive = false;  // OnEnable called and OnDisable not yet
    uint8_t m_callbackMask = kUpdate | kFixedUpdate | kLateUpdate;
    bool m_pendingStart = false;
    int m_listIndex[3] = {-1, -1, -1};
};

namespace detail {
// A type that doesn't override a callback leaves it out of the per-frame lists. When the override
// cannot be named from here (declared non-public), assume it exists.
template <class T>
constexpr uint8_t CallbackMaskOf() {
    uint8_t mask = 0;
    if constexpr (requires { &T::Update; }) {
        if (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) mask |= Behaviour::kUpdate;
    } else {
        mask |= Behaviour::kUpdate;
    }
    if constexpr (requires { &T::FixedUpdate; }) {
        if (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>) mask |= Behaviour::kFixedUpdate;
    } else {
        mask |= Behaviour::kFixedUpdate;
    }
    if constexpr (requires { &T::LateUpdate; }) {
        if (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) mask |= Behaviour::kLateUpdate;
    } else {
        mask |= Behaviour::kLateUpdate;
    }
    return mask;
}
}  // namespace detail

}  // namespace engine
