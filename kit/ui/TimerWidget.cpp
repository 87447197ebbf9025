/*
 * Advances a clock each frame and derives its text, end callback and timed actions from it. Update
 * first moves m_timer, then takes its whole second once and compares it with the second last
 * written and the second last checked for actions. Pausing stops all of this, so a new display,
 * format or added time shows only once the timer runs.
 */
#include "kit/ui/TimerWidget.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace VTUserInterface {

void TimerWidget::Awake() { SortActions(); }

void TimerWidget::SortActions() {
    // Descending order puts a countdown's next action in front; equal times keep their order.
    std::stable_sort(m_timeActions.begin(), m_timeActions.end(),
                     [](const TimeAction& a, const TimeAction& b) { return a.time > b.time; });
}

void TimerWidget::AddTimeAction(int time, std::function<void()> action) {
    TimeAction a;
    a.time = time;
    a.callback = std::move(action);
    m_timeActions.push_back(a);
    SortActions();
}

void TimerWidget::StartTimer() {
    m_timer = 0.0f;
    m_running = true;
    m_countDown = false;
}

void TimerWidget::StartCountDown(float seconds, std::function<void()> callback) {
    // The length is kept apart so that Reset can restore it after m_timer has moved.
    m_time = m_timer = seconds;
    m_running = true;
    m_countDown = true;
    m_countDownFinishedCallback = std::move(callback);
}

void TimerWidget::Reset() { m_timer = m_countDown ? m_time : 0.0f; }

std::string TimerWidget::FormatTime(float seconds, Format format) {
    // For 125.7 seconds the formats give 126, 125 and 02:05, in the order of the cases.
    const int s = static_cast<int>(std::floor(seconds));
    switch (format) {
        case Format::SECONDS_PLUS_1:
            return engine::ToString(s + 1);
        case Format::SECONDS:
            return engine::ToString(s);
        case Format::MINUTES_SECONDS:
        default:
            // Minutes are not wrapped into hours: an hour reads 60:00.
            return engine::ToString(static_cast<int>(std::floor(seconds / 60.0f)), "00") + ":" +
                   engine::ToString(s % 60, "00");
    }
}

void TimerWidget::Update() {
    if (!m_running) return;
    if (m_countDown) {
        m_timer -= engine::Time::deltaTime();
        if (m_timer <= 0.0f) {
            m_timer = 0.0f;
            // Cleared before the callback, so a countdown started inside it keeps running.
            m_running = false;
            // Copied: the callback may start another countdown with a new callback.
            auto callback = m_countDownFinishedCallback;
            if (callback) callback();
        }
    } else {
        m_timer += engine::Time::deltaTime();
    }

    const int s = static_cast<int>(std::floor(m_timer));
    // The text only changes with the whole second; formatting it every frame would only cost.
    if (engine::Text* display = m_display.get(); display && s != m_shownSecond) {
        display->SetText(FormatTime(m_timer, m_displayFormat));
        m_shownSecond = s;
    }

    if (!m_timeActions.empty() && s != m_lastSecond) {
        // At most one action fires per new whole second. Counting down with actions at 10 and 5,
        // the first fires at 10 and the second then waits in front until 5.
        if (s <= m_timeActions.front().time) {
            s_actionTime = s;
            // Taken out first: the action may add actions or stop the timer.
            TimeAction fired = m_timeActions.front();
            m_timeActions.erase(m_timeActions.begin());
            fired.Invoke();
        }
        m_lastSecond = s;
    }
}

}  // namespace VTUserInterface

ENGINE_REGISTER_COMPONENT(VTUserInterface::TimerWidget)
