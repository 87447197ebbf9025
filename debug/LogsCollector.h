#pragma once
// Keeps the log messages that arrive before the debug logger exists; the logger replays them in
// order when it initialises and then destroys the collector. Bounded: the oldest go first.
#include <deque>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"

namespace VTDebug::DebugMenu {

class LogsCollector : public engine::Behaviour {
public:
    struct Log {
        std::string LogString;
        std::string StackTrace;
        engine::LogType Type = engine::LogType::Log;
    };
    // Messages kept at most (a logger keeps no more lines than this either).
    static constexpr size_t MAX_LOGS = 4000;

    // Starts listening to the log stream.
    void Activate();
    void OnDestroy() override;
    const std::deque<Log>& logs() const { return m_logs; }

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
    }

private:
    void OnLog(const std::string& message, const std::string& stack, engine::LogType type);

    std::deque<Log> m_logs;  // collected, oldest first
    bool m_active = false;   // subscribed to the log stream
};

}  // namespace VTDebug::DebugMenu
