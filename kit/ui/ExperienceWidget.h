#pragma once
// The player's level and an XP bar that fills smoothly towards each new progress; a level-up
// shows the new level with the bar at its progress at once.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/BaseBehaviour.h"

namespace VTUserInterface {

class ExperienceWidget : public VTCore::Utils::BaseBehaviour {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Level texts and the bar at the manager's progress, without animation.
    void Init();
    void SetValue(float newValue, bool animate = true);

    // The experience manager's events.
    void ExperienceManager_XPChanged(float normalizedValue) { SetValue(normalizedValue, true); }
    void ExperienceManager_LevelUp(int level, int reward);

    float value() const { return m_value; }
    float followValue() const { return m_followValue; }
    void SetParts(engine::Text* levelText, engine::Text* nextLevelText, engine::Image* progressImage) {
        m_levelText = levelText;
        m_nextLevelText = nextLevelText;
        m_progressImage = progressImage;
    }

    template <class V>
    void Reflect(V& v) {
        BaseBehaviour::Reflect(v);
        v.Field("m_levelText", m_levelText);
        v.Field("m_nextLevelText", m_nextLevelText);
        v.Field("m_progressImage", m_progressImage);
        v.Field("m_suffix", m_suffix);
        v.Field("m_prefix", m_prefix);
        v.Field("m_valueInterpSpeed", m_valueInterpSpeed);
        v.Field("m_valueDelay", m_valueDelay);
        v.Field("m_stepValue", m_stepValue);
    }

private:
    engine::Routine Fill();
    void ShowFill();

    engine::Ref<engine::Text> m_levelText;       // "prefix L suffix" of the current level; optional
    engine::Ref<engine::Text> m_nextLevelText;   // the same for the next level; optional
    engine::Ref<engine::Image> m_progressImage;  // the bar (a filled image)
    std::string m_suffix;                        // after the level number
    std::string m_prefix;                        // before the level number
    int m_valueInterpSpeed = 4;                  // divisor of the remaining gap per step, at least 1
    float m_valueDelay = 0.03f;                  // seconds between steps
    float m_stepValue = 0.02f;                   // smallest growth per step; smaller gaps snap
    bool m_started = false;                      // created and subscribed
    float m_value = 0.0f;                        // target fill, 0..1
    float m_followValue = 0.0f;                  // shown fill
    engine::RoutineHandle m_routine;             // the bar routine
};

}  // namespace VTUserInterface
