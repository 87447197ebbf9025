/*
 * Sends each log line first to the optional echo and then to the listeners, with all the Log
 * functions going through Write. The echo limit and sink are process-wide, while the string
 * buffers belong to each thread. LogCapture is one such listener, subscribed from construction to
 * destruction.
 */
#include "engine/core/Debug.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

Event<const std::string&, const std::string&, LogType> Debug::logMessageReceived;

namespace {
// The result is the highest rank still echoed; -1 lies below every rank and so silences the echo.
// An unset or unrecognised value gives the Warning default.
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

namespace {
// The strings handed to listeners. A message reuses the thread's pair, so a flood of log calls
// allocates nothing; one logged while another is being handed out gets its own.
struct WriteBuffers {
    std::string message, stack;
    bool busy = false;
};
}  // namespace

// Listeners get references to strings that the thread's next message may overwrite, so they must
// copy what they keep, as LogCapture::OnLog does.
void Debug::Write(LogType type, std::string_view message, std::string_view stackTrace) {
    static thread_local WriteBuffers buffers;
    std::string ownMessage, ownStack;
    const bool reuse = !buffers.busy;
    std::string& m = reuse ? buffers.message : ownMessage;
    std::string& st = reuse ? buffers.stack : ownStack;
    m.assign(message);
    st.assign(stackTrace);
    // Restores the earlier flag rather than clearing it: a nested Write leaves it true, so the
    // outer message's buffers stay protected until the outer call ends, even if a listener throws.
    struct Busy {
        bool& flag;
        bool was;
        ~Busy() { flag = was; }
    } busy{buffers.busy, buffers.busy};
    buffers.busy = true;
    // Exception has the largest enum value but is the most severe, so it is ranked with Error.
    // With the default limit of 2, an exception (0) is echoed and a Log (3) is not.
    int rank = type == LogType::Exception ? 0 : static_cast<int>(type);
    if (g_echoLimit >= 0 && rank <= g_echoLimit) {
        if (g_echoSink)
            g_echoSink(type, m);
        else
            std::fprintf(stderr, "[%s] %s\n", Label(type), m.c_str());
    }
    // Raised whatever the echo limit, so silencing stderr does not affect listeners.
    logMessageReceived.Raise(m, st, type);
}

void Debug::Log(std::string_view message) { Write(LogType::Log, message); }
void Debug::LogWarning(std::string_view message) { Write(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogType::Error, message); }
void Debug::LogAssertion(std::string_view message) { Write(LogType::Assert, message); }
void Debug::LogException(const std::exception& e) { Write(LogType::Exception, e.what()); }

namespace {
std::atomic<int> g_activeCaptures{0};
}  // namespace

LogCapture::LogCapture() {
    Debug::logMessageReceived.Add(this, &LogCapture::OnLog);
    ++g_activeCaptures;
}
LogCapture::~LogCapture() {
    --g_activeCaptures;
    // The event holds a raw pointer to this object, so it must be unsubscribed before its lines
    // are destroyed.
    Debug::logMessageReceived.Remove(this, &LogCapture::OnLog);
}
int LogCapture::ActiveCount() { return g_activeCaptures.load(); }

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
