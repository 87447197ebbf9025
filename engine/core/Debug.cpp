#include "engine/core/Debug.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

Event<const std::string&, const std::string&, LogType> Debug::logMessageReceived;

namespace {
int EchoLimitFromEnv() {
    const char* e = std::getenv("GT_LOG_ECHO");
    if (e && std::strcmp(e, "all") == 0) return static_cast<int>(LogType::Exception);
    if (e && std::strcmp(e, "none") == 0) return -1;
    return static_cast<int>(LogType::Warning);
}
int g_echoLimit = EchoLimitFromEnv();

const char* Label(LogType t) {
    switch (t) {
        case LogType::Error:
            return "Error";
        case LogType::Assert:
            return "Assert";
        case LogType::Warning:
            return "Warning";
        case LogType::Exception:
            return "Exception";
        default:
            return "Log";
    }
}
}  // namespace

void Debug::SetEchoLevel(LogType level, bool enabled) { g_echoLimit = enabled ? static_cast<int>(level) : -1; }

namespace {
Debug::EchoSink g_echoSink = nullptr;
}

void Debug::SetEchoSink(EchoSink sink) { g_echoSink = sink; }

void Debug::Write(LogType type, std::string_view message, std::string_view stackTrace) {
    std::string m(message);
    std::string st(stackTrace);
    int rank = type == LogType::Exception ? 0 : static_cast<int>(type);
    if (g_echoLimit >= 0 && rank <= g_echoLimit) {
        if (g_echoSink)
            g_echoSink(type, m);
        else
            std::fprintf(stderr, "[%s] %s\n", Label(type), m.c_str());
    }
    logMessageReceived.Raise(m, st, type);
}

void Debug::Log(std::string_view message) { Write(LogType::Log, message); }
void Debug::LogWarning(std::string_view message) { Write(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogType::Error, message); }
void Debug::LogAssertion(std::string_view message) { Write(LogType::Assert, message); }
void Debug::LogException(const std::exception& e) { Write(LogType::Exception, e.what()); }

LogCapture::LogCapture() { Debug::logMessageReceived.Add(this, &LogCapture::OnLog); }
LogCapture::~LogCapture() { Debug::logMessageReceived.Remove(this, &LogCapture::OnLog); }

void LogCapture::OnLog(const std::string& message, const std::string&, LogType type) {
    m_lines.push_back({message, type});
}

bool LogCapture::Contains(std::string_view text) const {
    for (auto& l : m_lines)
        if (l.message.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogType type) const {
    int n = 0;
    for (auto& l : m_lines) n += l.type == type;
    return n;
}

}  // namespace engine
