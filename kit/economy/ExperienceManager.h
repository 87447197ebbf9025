#pragma once
// Persists the player's level and XP ("current_level", "current_xp") when saving between boots is
// on, and announces XP given: LevelUp(level, reward) on a level gained, then XPChanged(progress).
// The arithmetic is the Experience component on the same object (added when there is none).
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "kit/economy/Experience.h"
#include "services/MonoSingleton.h"

namespace VTGameplay {

class ExperienceManager : public VTCore::Utils::MonoSingleton<ExperienceManager> {
public:
    using FloatDelegate = engine::Delegate<float>;
    using LevelUpDelegate = engine::Delegate<int, int>;

    static constexpr const char* LEVEL_KEY = "current_level";
    static constexpr const char* XP_KEY = "current_xp";

    static inline engine::Event<float> XPChanged;   // normalised progress through the level
    static inline engine::Event<int, int> LevelUp;  // the level reached, its reward

    // Takes the Experience on this object and, when saving between boots, restores the stored
    // level and XP into it.
    void Init() override;

    void GiveXP(int xp);

    int Level() const;
    float CurrentXPNormalized() const;
    int CurrentXP() const;
    int MaxLevel() const;
    Experience* GetExperience() const { return m_xp.get(); }
    bool SaveBetweenBoots() const { return m_saveBetweenBoots; }

    template <class V>
    void Reflect(V& v) {
        MonoSingleton<ExperienceManager>::Reflect(v);
        v.Field("m_saveBetweenBoots", m_saveBetweenBoots);
        v.Field("m_xp", m_xp);
    }

private:
    bool m_saveBetweenBoots = true;  // level and XP survive a restart
    engine::Ref<Experience> m_xp;    // the arithmetic, on the same object
};

}  // namespace VTGameplay
