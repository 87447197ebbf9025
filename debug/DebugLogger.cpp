/*
 * Turns log messages into styled lines for a set of text widgets. HandleNewLog only stamps a
 * message and puts it in a ring buffer; Update or Flush later takes messages out oldest first, and
 * Process adds the resulting lines to each registered widget's DebugLoggerText.
 * OnLoggerUpdatedEvent is raised once per drained batch, and listeners then call the Display
 * methods to put a window of lines into a widget. Initialize has to register a widget before those
 * methods have an effect on it.
 */
#include "debug/DebugLogger.h"

#include <chrono>
#include <cmath>
#include <regex>

#include "debug/LogsCollector.h"
#include "engine/core/Format.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace VTDebug::DebugMenu {

namespace {

// Removes each stretch from a '<' to the nearest '>', even across line breaks, so "<b>hi</b>"
// becomes "hi". Text without '<' skips the regex, which is the costly part.
std::string StripMarkup(const std::string& s) {
    if (s.find('<') == std::string::npos) return s;
    static const std::regex tag("<[\\s\\S]*?>");
    return std::regex_replace(s, tag, "");
}

// Empty lines are dropped: "a\n\nb" gives "a" and "b", and an empty string gives no lines at all.
std::vector<std::string> SplitLines(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= s.size()) {
        size_t nl = s.find('\n', start);
        if (nl == std::string::npos) nl = s.size();
        if (nl > start) out.push_back(s.substr(start, nl - start));
        start = nl + 1;
    }
    return out;
}

}  // namespace

// May be called again with more widgets: null and known ones are skipped, and the subscription is
// made once. Collected logs go through the same queue as live ones, so they carry the time of the
// replay, and their collector is then destroyed.
void DebugLogger::Initialize(const std::vector<Text*>& texts) {
    for (Text* t : texts)
        if (t && !Find(t)) m_loggerTexts.emplace_back(t, std::make_unique<DebugLoggerText>(t));
    if (!m_subscribed) {
        m_subscribed = true;
        Debug::logMessageReceived.Add(this, &DebugLogger::HandleNewLog);
    }
    if (World* world = World::Current()) {
        for (LogsCollector* collector : world->FindObjectsOfType<LogsCollector>(true)) {
            for (const LogsCollector::Log& log : collector->logs())
                HandleNewLog(log.LogString, log.StackTrace, log.Type);
            Object::Destroy(collector);
        }
    }
}

void DebugLogger::OnDestroy() {
    if (!m_subscribed) return;
    m_subscribed = false;
    Debug::logMessageReceived.Remove(this, &DebugLogger::HandleNewLog);
}

// Minute of the hour * 60 + second, so the key wraps every hour. For t = 3725.4, whole is 3725,
// the minute is 62 % 60 = 2 and the second 5, giving 125, which TagOf shows as "[02:05]".
int DebugLogger::NowKey() const {
    const double t = m_clock ? m_clock() : Time::realtimeSinceStartup();
    // Whole seconds in integers: this runs for every message of a flood.
    if (t >= 0 && t < 1e9) {
        const long whole = static_cast<long>(t);
        return static_cast<int>((whole / 60) % 60) * 60 + static_cast<int>(whole % 60);
    }
    const int minutes = static_cast<int>(std::floor(std::fmod(t / 60.0, 60.0)));
    const int seconds = static_cast<int>(std::floor(std::fmod(t, 60.0)));
    return minutes * 60 + seconds;
}

std::string DebugLogger::TagOf(int second) const {
    // A flood of messages shares a handful of seconds: format each second once.
    if (second != m_tagKey) {
        m_tagKey = second;
        m_tag = Format("[{0:00}:{1:00}]", second / 60, second % 60);
    }
    return m_tag;
}

std::string DebugLogger::TypeLabel(LogType type) {
    const char* colour = WHITE_COLOR;
    const char* name = "Log";
    switch (type) {
        case LogType::Error:
            colour = RED_COLOR, name = "Error";
            break;
        case LogType::Exception:
            colour = RED_COLOR, name = "Exception";
            break;
        case LogType::Warning:
            colour = ORANGE_COLOR, name = "Warning";
            break;
        case LogType::Assert:
            name = "Assert";
            break;
        case LogType::Log:
            break;
    }
    return std::string("<b><color=") + colour + ">" + name + "</color></b>";
}

void DebugLogger::HandleNewLog(const std::string& logString, const std::string& stackTrace, LogType type) {
    if (m_pending.empty()) m_pending.resize(MAX_PENDING_LOGS);
    size_t slot;
    // Once the ring is full, the new message overwrites the oldest slot and the head moves on, so
    // the count stays put and the order holds. Before that, the free slot is found past the
    // newest: head 3990 with 20 queued gives 4010 % 4000 = 10.
    if (m_pendingCount == MAX_PENDING_LOGS) {
        // Full: the oldest queued message makes room (it would have been dropped from the lines too).
        slot = m_pendingHead;
        m_pendingHead = (m_pendingHead + 1) % MAX_PENDING_LOGS;
    } else {
        slot = (m_pendingHead + m_pendingCount) % MAX_PENDING_LOGS;
        ++m_pendingCount;
    }
    Pending& p = m_pending[slot];
    p.second = NowKey();
    if (logString.size() > MAX_MESSAGE_LENGTH) {
        p.message.assign(logString, 0, MAX_MESSAGE_LENGTH);
        p.message += "...";
    } else {
        p.message.assign(logString);
    }
    // Only exceptions show their stack. For other types it must be cleared, because the reused
    // slot may still hold an earlier one.
    if (type == LogType::Exception)
        p.stack.assign(stackTrace);
    else
        p.stack.clear();
    p.type = type;
}

// The message's own markup is stripped before the header adds its colours. The first line shares
// the header, and further lines follow without a tag. A blank line goes in only when the second
// changes and the widget already has lines, so messages from one second stay together.
void DebugLogger::Process(const Pending& log) {
    const std::vector<std::string> lines = SplitLines(StripMarkup(log.message));
    const std::vector<std::string> stack = SplitLines(StripMarkup(log.stack));
    const bool same = log.second == m_prevSecond;
    m_prevSecond = log.second;
    m_prevTimeTag = TagOf(log.second);
    const std::string header =
        m_prevTimeTag + " " + TypeLabel(log.type) + " " + (lines.empty() ? std::string() : lines[0]);
    for (auto& [text, lines_] : m_loggerTexts) {
        if (!same && !lines_->LoggerLines().empty()) lines_->AddString(" ");
        lines_->AddString(header);
        for (size_t i = 1; i < lines.size(); ++i) lines_->AddString(lines[i]);
        if (log.type == LogType::Exception)
            for (const std::string& s : stack) lines_->AddString(s);
    }
}

// The caller must have checked that something is queued, or the count would wrap below zero. p
// still refers to the released slot while Process reads it.
void DebugLogger::ProcessOldest() {
    Pending& p = m_pending[m_pendingHead];
    m_pendingHead = (m_pendingHead + 1) % MAX_PENDING_LOGS;
    --m_pendingCount;
    Process(p);
}

void DebugLogger::Flush() {
    if (m_pendingCount == 0) return;
    while (m_pendingCount > 0) ProcessOldest();
    OnLoggerUpdatedEvent.Raise();
}

void DebugLogger::Update() {
    if (m_pendingCount == 0) return;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    // Runs at least once, so the queue shrinks even if one message uses up the whole budget. The
    // clock is checked after each message, so a frame can overrun by the last one.
    do {
        ProcessOldest();
    } while (m_pendingCount > 0 && std::chrono::duration<double>(Clock::now() - start).count() < FRAME_BUDGET);
    OnLoggerUpdatedEvent.Raise();
}

// Returns a pointer the logger still owns, or null for an unregistered widget, which the Display
// methods ignore and the scroll queries answer with 0.
DebugLoggerText* DebugLogger::Find(Text* text) const {
    for (const auto& [t, lines] : m_loggerTexts)
        if (t == text) return lines.get();
    return nullptr;
}

void DebugLogger::DisplayFirstLogs(Text* text) {
    if (DebugLoggerText* l = Find(text)) text->SetText(l->FetchFirstLogs());
}

void DebugLogger::DisplayLastLogs(Text* text) {
    if (DebugLoggerText* l = Find(text)) text->SetText(l->FetchLastLogs());
}

void DebugLogger::DisplayShiftedLogs(Text* text, int steps) {
    if (steps == 0) return;
    if (DebugLoggerText* l = Find(text)) text->SetText(l->FetchShiftedLogs(steps));
}

bool DebugLogger::IsDisplayingBottomLogs(Text* text) const {
    DebugLoggerText* l = Find(text);
    return l && l->IsDisplayingBottomLogs();
}

float DebugLogger::GetScrollValue(Text* text) const {
    DebugLoggerText* l = Find(text);
    return l ? l->GetScrollValue() : 0.0f;
}

float DebugLogger::GetScrollSize(Text* text) const {
    DebugLoggerText* l = Find(text);
    return l ? l->GetScrollSize() : 0.0f;
}

// Flushes first so that messages still in the queue are included. The final strip removes the bold
// and colour tags that Process put in the headers.
std::string DebugLogger::GetAllLogs(Text* text) {
    Flush();
    DebugLoggerText* l = Find(text);
    if (!l) return {};
    std::string out;
    bool first = true;
    for (const std::string& line : l->LoggerLines()) {
        if (!first) out += '\n';
        first = false;
        out += line;
    }
    return StripMarkup(out);
}

}  // namespace VTDebug::DebugMenu

ENGINE_REGISTER_COMPONENT(VTDebug::DebugMenu::DebugLogger)
