/*
 * Draws level texts and a fill bar from the experience manager's static events. An XP change sets
 * a new target that the Fill routine approaches in steps, while a level-up goes through Init,
 * which sets target and shown fill together so that the bar does not run backwards.
 */
#include "kit/ui/ExperienceWidget.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Mathf.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kit/economy/ExperienceManager.h"

using VTGameplay::ExperienceManager;

namespace VTUserInterface {

namespace {
// A progress that is not a number (a level table without room above) shows a full bar.
float Sane(float v) { return std::isfinite(v) ? v : 1.0f; }
}  // namespace

void ExperienceWidget::Awake() {
    ExperienceManager::XPChanged.Add(this, &ExperienceWidget::ExperienceManager_XPChanged);
    ExperienceManager::LevelUp.Add(this, &ExperienceWidget::ExperienceManager_LevelUp);
    m_started = true;
    // Fill divides by this value, so it is limited before any step can use it.
    if (m_valueInterpSpeed < 1) m_valueInterpSpeed = 1;
    Init();
}

void ExperienceWidget::OnEnable() { m_routine = StartRoutine(Fill()); }

void ExperienceWidget::OnDestroy() {
    if (m_started) {
        ExperienceManager::XPChanged.Remove(this, &ExperienceWidget::ExperienceManager_XPChanged);
        ExperienceManager::LevelUp.Remove(this, &ExperienceWidget::ExperienceManager_LevelUp);
    }
    BaseBehaviour::OnDestroy();
}

void ExperienceWidget::ExperienceManager_LevelUp(int /*level*/, int /*reward*/) { Init(); }

void ExperienceWidget::Init() {
    ExperienceManager* manager = ExperienceManager::Instance();
    if (!manager) return;
    const int level = manager->Level();
    // The manager's level counts from zero: level 0 is shown as 1, with 2 as the next.
    if (engine::Text* t = m_levelText.get()) t->SetText(m_prefix + " " + engine::ToString(level + 1) + " " + m_suffix);
    if (engine::Text* t = m_nextLevelText.get())
        t->SetText(m_prefix + " " + engine::ToString(level + 2) + " " + m_suffix);
    m_value = m_followValue = Sane(manager->CurrentXPNormalized());
    ShowFill();
}

void ExperienceWidget::SetValue(float newValue, bool animate) {
    newValue = Sane(newValue);
    // An animated change first completes the previous one: with 0.3 shown on the way to 0.5, a
    // target of 0.8 makes the bar jump to 0.5 and grow from there. An animated repeat of the same
    // target does not disturb the running fill.
    if (!(animate && engine::Mathf::Approximately(newValue, m_value))) m_followValue = animate ? m_value : newValue;
    m_value = newValue;
    ShowFill();
}

engine::Routine ExperienceWidget::Fill() {
    while (true) {
        co_await engine::WaitForSeconds(m_valueDelay);
        // With the default settings, a gap of 0.4 grows the bar by 0.1, a gap of 0.05 by the
        // minimum 0.02, and a gap of 0.015 closes at once. The minimum cannot overshoot, because
        // smaller gaps have already snapped.
        const float gap = m_value - m_followValue;
        if (engine::Mathf::Approximately(m_value, m_followValue)) continue;
        // Decreases and the last small gap snap; otherwise a share of the gap, at least one step.
        if (gap < m_stepValue)
            m_followValue = m_value;
        else
            m_followValue += std::max(gap / static_cast<float>(m_valueInterpSpeed), m_stepValue);
        ShowFill();
    }
}

void ExperienceWidget::ShowFill() {
    if (engine::Image* image = m_progressImage.get()) image->SetFillAmount(m_followValue);
}

}  // namespace VTUserInterface

ENGINE_REGISTER_COMPONENT(VTUserInterface::ExperienceWidget)
