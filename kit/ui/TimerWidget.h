#pragma once
// A clock on screen: counts up from 0 or down from a length, writes whole seconds in one of three
// formats, and fires authored actions when the whole seconds first reach given values.
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/PersistentEvent.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "services/BaseBehaviour.h"

namespace VTUserInterface {

class TimerWidget : public VTCore::Utils::BaseBehaviour {
public:
    enum class Format : int32_t { MINUTES_SECONDS = 0, SECONDS = 1, SECONDS_PLUS_1 = 2 };

    // An authored action and the whole second at which it fires.
    struct TimeAction {
        int time = 0;                    // seconds
        engine::PersistentEvent action;  // what fires, authored in the scene
        std::function<void()> callback;  // what fires, added in code; may be empty

        TimeAction() = default;
        // Copies keep the authored calls and the code callback.
        TimeAction(const TimeAction& o) : time(o.time), callback(o.callback) { action.calls = o.action.calls; }
        TimeAction& operator=(const TimeAction& o) {
            time = o.time;
            action.calls = o.action.calls;
            callback = o.callback;
            return *this;
        }
        void Invoke() const {
            action.Invoke();
            if (callback) callback();
        }

        template <class V>
        void Reflect(V& v) {
            v.Field("time", time);
            v.Field("action", action);
        }
    };

    // The whole second at which the last action fired.
    static int ActionTime() { return s_actionTime; }

    void Awake() override;
    void Update() override;

    void StartTimer();
    // Counts down from `seconds`; `callback` runs once when it reaches 0.
    void StartCountDown(float seconds, std::function<void()> callback = nullptr);
    void PauseTimer() { m_running = false; }
    void ResumeTimer() { m_running = true; }
    void AddTime(float seconds) { m_timer += seconds; }
    // Back to the start: 0 when counting up, the full length of the countdown when counting down.
    void Reset();
    void SetDisplay(engine::Text* display) {
        m_display = display;
        m_shownSecond = kNothingShown;
    }
    bool IsRunning() const { return m_running; }
    float GetTime() const { return m_timer; }

    void SetDisplayFormat(Format f) {
        m_displayFormat = f;
        m_shownSecond = kNothingShown;
    }
    // Adds an action in code (the list is kept sorted, latest second first).
    void AddTimeAction(int time, std::function<void()> action);

    // The text for `seconds` in `format` (what the display shows).
    static std::string FormatTime(float seconds, Format format);

    template <class V>
    void Reflect(V& v) {
        BaseBehaviour::Reflect(v);
        v.Field("m_display", m_display);
        v.Field("m_displayFormat", m_displayFormat);
        v.Field("m_timeActions", m_timeActions);
        v.Action("StartTimer", &TimerWidget::StartTimer);
        v.Action("PauseTimer", &TimerWidget::PauseTimer);
        v.Action("ResumeTimer", &TimerWidget::ResumeTimer);
        v.Action("Reset", &TimerWidget::Reset);
    }

private:
    void SortActions();
    static constexpr int kNothingShown = std::numeric_limits<int>::min();

    static inline int s_actionTime = 0;  // whole second of the last fired action

    engine::Ref<engine::Text> m_display;                // where the time is written; optional
    Format m_displayFormat = Format::MINUTES_SECONDS;   // how it is written
    std::vector<TimeAction> m_timeActions;              // pending actions, latest second first
    float m_timer = 0.0f;                               // seconds shown
    bool m_running = false;                             // advancing every frame
    bool m_countDown = false;                           // towards 0 (true) or up (false)
    float m_time = 0.0f;                                // length of the last countdown, seconds
    int m_lastSecond = -1;                              // whole second seen last frame
    std::function<void()> m_countDownFinishedCallback;  // runs when a countdown reaches 0
    int m_shownSecond = kNothingShown;                  // whole second the display shows
};

}  // namespace VTUserInterface
