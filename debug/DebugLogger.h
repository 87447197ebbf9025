#pragma once
// Feeds the application's log messages, time-tagged and colour-styled, to text widgets (the
// Logger page and the on-screen console), each with its own wrapped lines and window.
//
// Messages are queued as they arrive and turned into lines in Update within a small time budget,
// so a flood of messages in one frame does not stall it; the queue is bounded (the oldest go).
// Flush() does all the pending work at once (saving, tests).
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "debug/DebugLoggerText.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Event.h"
#include "engine/ui/Text.h"

namespace VTDebug::DebugMenu {

class DebugLogger : public engine::Behaviour {
public:
    static constexpr const char* WHITE_COLOR = "#fafafa";
    static constexpr const char* ORANGE_COLOR = "#ffc040";
    static constexpr const char* RED_COLOR = "#ff3f14";
    static constexpr size_t MAX_PENDING_LOGS = 4000;
    // Wall-clock time Update spends turning queued messages into lines, seconds.
    static constexpr double FRAME_BUDGET = 0.0005;
    // Longer messages are cut (one message must not fill the whole log).
    static constexpr size_t MAX_MESSAGE_LENGTH = 4000;

    // Feeds these widgets, subscribes to the log stream and replays any collected logs.
    void Initialize(const std::vector<engine::Text*>& texts);
    void Update() override;
    void OnDestroy() override;

    void HandleNewLog(const std::string& logString, const std::string& stackTrace, engine::LogType type);
    // Turns every queued message into lines now.
    void Flush();

    void DisplayFirstLogs(engine::Text* text);
    void DisplayLastLogs(engine::Text* text);
    void DisplayShiftedLogs(engine::Text* text, int steps);
    bool IsDisplayingBottomLogs(engine::Text* text) const;
    float GetScrollValue(engine::Text* text) const;
    float GetScrollSize(engine::Text* text) const;
    // Every line of that widget, markup removed, joined with "\n".
    std::string GetAllLogs(engine::Text* text);

    // "[mm:ss]" of real time since start.
    std::string TimeTag() const { return TagOf(NowKey()); }
    std::string TagOf(int second) const;
    static std::string TypeLabel(engine::LogType type);
    // Seconds since start; tests give their own clock.
    void SetClock(std::function<float()> clock) { m_clock = std::move(clock); }
    DebugLoggerText* Find(engine::Text* text) const;
    size_t pendingCount() const { return m_pendingCount; }

    engine::Event<> OnLoggerUpdatedEvent;

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v.Field("m_prevTimeTag", m_prevTimeTag);
    }

private:
    // A queued message. Slots are reused, so a steady flood allocates nothing once they have grown.
    struct Pending {
        int second = 0;  // minutes * 60 + seconds of real time when it arrived
        std::string message;
        std::string stack;
        engine::LogType type = engine::LogType::Log;
    };
    void Process(const Pending& log);
    int NowKey() const;
    // Processes the oldest queued message.
    void ProcessOldest();

    std::vector<std::pair<engine::Text*, std::unique_ptr<DebugLoggerText>>> m_loggerTexts;  // widget -> its lines
    std::string m_prevTimeTag;       // tag of the last processed message
    std::vector<Pending> m_pending;  // ring of queued messages (MAX_PENDING_LOGS slots)
    size_t m_pendingHead = 0;        // slot of the oldest queued message
    size_t m_pendingCount = 0;       // queued messages
    std::function<float()> m_clock;  // null: real time since start
    bool m_subscribed = false;       // listening to the log stream
    mutable int m_tagKey = -1;       // the second m_tag was formatted for (minutes * 60 + seconds)
    mutable std::string m_tag;       // its "[mm:ss]"
    int m_prevSecond = -1;           // second of the last processed message
};

}  // namespace VTDebug::DebugMenu
