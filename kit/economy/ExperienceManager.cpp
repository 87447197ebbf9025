/*
 * Connects an Experience component to stored progress and to events. Init finds or adds the
 * component and sets its starting state; GiveXP then forwards XP, raises the events and stores the
 * new values.
 */
#include "kit/economy/ExperienceManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "services/Vostel.h"

ENGINE_REGISTER_COMPONENT(VTGameplay::ExperienceManager)

namespace VTGameplay {

void ExperienceManager::Init() {
    if (!m_xp) m_xp = GetComponent<Experience>();
    // Made on demand (no scene object): the arithmetic comes along with the authored table.
    if (!m_xp) m_xp = gameObject()->AddComponent<Experience>();
    if (m_saveBetweenBoots) {
        int level = VTCore::Vostel::GetInt(LEVEL_KEY, 0);
        int xp = VTCore::Vostel::GetInt(XP_KEY, 0);
        // Runs even if the component is already initialised, so that stored progress replaces a
        // start at level 0.
        m_xp->Init(level, xp);
    } else if (!m_xp->IsInitialized()) {
        m_xp->Init(0, 0);
    }
}

void ExperienceManager::GiveXP(int xp) {
    Experience* e = m_xp.get();
    if (!e) return;
    if (e->GiveXP(xp)) {
        // The component has already moved up, so listeners get the new level and its reward, and
        // they hear of it before XPChanged.
        LevelUp.Raise(e->Level(), e->GetReward(e->Level()));
        if (m_saveBetweenBoots) VTCore::Vostel::SetInt(LEVEL_KEY, e->Level());
    }
    XPChanged.Raise(e->CurrentXPNormalized());
    if (m_saveBetweenBoots) VTCore::Vostel::SetInt(XP_KEY, e->CurrentXP());
}

int ExperienceManager::Level() const { return m_xp ? m_xp->Level() : 0; }
float ExperienceManager::CurrentXPNormalized() const { return m_xp ? m_xp->CurrentXPNormalized() : 0.0f; }
int ExperienceManager::CurrentXP() const { return m_xp ? m_xp->CurrentXP() : 0; }
int ExperienceManager::MaxLevel() const { return m_xp ? m_xp->MaxLevel() : 0; }

}  // namespace VTGameplay
