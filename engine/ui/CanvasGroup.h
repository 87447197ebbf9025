#pragma once
// Fades and gates a whole UI subtree: its alpha multiplies every graphic below, `interactable`
// off disables every selectable below, `blocksRaycasts` off lets pointers pass through. Groups
// nest multiplicatively unless a group ignores its parents.
#include "engine/core/Behaviour.h"

namespace engine {

class GameObject;

class CanvasGroup : public Behaviour {
public:
    float alpha() const { return m_alpha; }
    void SetAlpha(float a) { m_alpha = a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a); }
    bool interactable() const { return m_interactable; }
    void SetInteractable(bool v) { m_interactable = v; }
    bool blocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool v) { m_blocksRaycasts = v; }
    bool ignoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool v) { m_ignoreParentGroups = v; }

    // What the enabled groups on `object` and above it allow.
    static float EffectiveAlpha(const GameObject* object);
    static bool EffectiveInteractable(const GameObject* object);
    static bool EffectiveBlocksRaycasts(const GameObject* object);

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v.Field("m_alpha", m_alpha);
        v.Field("m_interactable", m_interactable);
        v.Field("m_blocksRaycasts", m_blocksRaycasts);
        v.Field("m_ignoreParentGroups", m_ignoreParentGroups);
    }

private:
    float m_alpha = 1.0f;               // 0..1, multiplies the subtree's opacity
    bool m_interactable = true;         // false disables the selectables below
    bool m_blocksRaycasts = true;       // false: graphics below are not raycast targets
    bool m_ignoreParentGroups = false;  // true: groups above do not apply below this one
};

}  // namespace engine
