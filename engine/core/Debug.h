#pragma once
// The log stream. Every line goes to the listeners of logMessageReceived (message, stack trace,
// type); warnings and errors are also echoed to stderr unless the echo level says otherwise.
#include <exception>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

class Debug {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogException(const std::exception& e);
    static void LogAssertion(std::string_view message);
    static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});

    // message, stack trace, type
    static Event<const std::string&, const std::string&, LogType> logMessageReceived;

    // Lines of this type or more severe are echoed to stderr (Error < Assert < Warning < Log).
    // Default: warnings and errors; GT_LOG_ECHO=all|none in the environment overrides it.
    static void SetEchoLevel(LogType level, bool enabled = true);
    // Where echoed lines go instead of stderr (Android drops stderr: the platform sends them to
    // SDL_Log there); null for stderr.
    using EchoSink = void (*)(LogType type, const std::string& message);
    static void SetEchoSink(EchoSink sink);
};

// Collects log lines while it lives; handy in tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    struct Line {
        std::string message;
        LogType type;
    };
    const std::vector<Line>& lines() const { return m_lines; }
    bool Contains(std::string_view text) const;
    int Count(LogType type) const;
    void Clear() { m_lines.clear(); }

private:
    void OnLog(const std::string& message, const std::string& stack, LogType type);
    std::vector<Line> m_lines;
};

}  // namespace engine
