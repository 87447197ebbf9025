#pragma once
// The window of log lines a text widget shows: consecutive lines of its DebugLoggerText, by index.
#include <string>
#include <vector>

namespace VTDebug::DebugMenu {

class DisplayedLoggerLines {
public:
    static constexpr int DEFAULT_LINES_COUNT = 30;

    // How many lines the next fetch starts from: the default while the window has not reached
    // past it, else as many as it shows now.
    int GetPreferredCount() const { return LastLineId < DEFAULT_LINES_COUNT ? DEFAULT_LINES_COUNT : LinesCount(); }
    // The lines joined with "\n"; "" when none.
    std::string LinesToString() const;
    void AddFirstLine(const std::string& line) { Lines.insert(Lines.begin(), line); }
    void AddLastLine(const std::string& line) { Lines.push_back(line); }
    void RemoveFirstLine() {
        if (!Lines.empty()) Lines.erase(Lines.begin());
    }
    void RemoveLastLine() {
        if (!Lines.empty()) Lines.pop_back();
    }
    int LinesCount() const { return static_cast<int>(Lines.size()); }

    std::vector<std::string> Lines;  // the shown lines, top first
    int FirstLineId = 0;             // index of the first shown line (inclusive)
    int LastLineId = 0;              // index of the last shown line (inclusive)
    bool IsBottom = true;            // the window ends at the newest line
};

}  // namespace VTDebug::DebugMenu
