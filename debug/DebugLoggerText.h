#pragma once
// Every wrapped, styled log line fed to one text widget, and the window of them it shows. Lines
// are wrapped so that each fits the widget's width exactly; the window fits its height exactly.
//
// Memory is bounded: beyond MAX_LINES the oldest lines are dropped (the window follows them).
#include <deque>
#include <string>

#include "debug/DisplayedLoggerLines.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGenerationSettings.h"

namespace VTDebug::DebugMenu {

class DebugLoggerText {
public:
    static constexpr const char* GREEN_COLOR = "#61ff8c";
    static constexpr const char* BLUE_COLOR = "#a3d6ff";
    static constexpr const char* LIGHT_BLUE_COLOR = "#90f5f3";
    // Lines kept per widget; older ones go (about 20 screens of a phone console).
    static constexpr int MAX_LINES = 4000;

    explicit DebugLoggerText(engine::Text* text);

    // Wraps `str` into lines of the widget's width, styles them and appends them.
    void AddString(const std::string& str);
    std::string FetchFirstLogs();
    std::string FetchLastLogs();
    // The window moved by `steps` lines (negative: up), kept inside the lines; "" unchanged when 0.
    std::string FetchShiftedLogs(int steps);
    std::string FetchLogs(int firstLineId, int lastLineId, int noLogs, bool upDirection);
    bool IsDisplayingBottomLogs() const { return m_displayed.IsBottom; }
    float GetScrollValue() const;
    float GetScrollSize() const;

    // The width wrapping uses and the height windows fit (the widget's rectangle, its units).
    void SetWorldSize(engine::Vector2 size) {
        m_worldSize = size;
        m_maxLines = -1;
    }
    // How many lines a window holds in the widget's height (at least one).
    int MaxLinesThatFit() const;
    // One wrapped line, styled (system names, method calls, booleans).
    static std::string StyleLine(const std::string& line);

    const std::deque<std::string>& LoggerLines() const { return m_loggerLines; }
    const DisplayedLoggerLines& DisplayedLines() const { return m_displayed; }
    engine::Vector2 WorldSize() const { return m_worldSize; }
    const engine::TextGenerationSettings& Settings() const { return m_settings; }
    engine::Text* text() const { return m_text.get(); }

private:
    float Height(const std::string& s) const;
    void Fit(bool up);
    void Trim();

    engine::Ref<engine::Text> m_text;           // the widget fed
    std::deque<std::string> m_loggerLines;      // every kept line, oldest first
    DisplayedLoggerLines m_displayed;           // the current window
    engine::Vector2 m_worldSize;                // the widget's size, taken at construction
    engine::TextGenerationSettings m_settings;  // the widget's text settings for an unbounded extent
    mutable int m_maxLines = -1;                // lines a window holds; -1 until measured
};

}  // namespace VTDebug::DebugMenu
