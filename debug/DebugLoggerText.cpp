/*
 * AddString cuts incoming text into lines, styles them and appends them to a deque, and Trim drops
 * the oldest when too many gather. The window is a range of line ids with copies of those lines.
 * The Fetch methods choose a range, FetchLogs copies it, and Fit then adds or removes lines at one
 * end until the window holds what the height allows. The window's text is returned for the caller
 * to show; nothing here writes to the widget. Line ids are deque positions, so a drop at the front
 * has to shift them.
 */
#include "debug/DebugLoggerText.h"

#include <algorithm>
#include <regex>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"
#include "services/SharedSystems.h"

using namespace engine;

namespace VTDebug::DebugMenu {

namespace {

// Ends of the units wrapping may not split: a whole markup tag, or one UTF-8 character.
std::vector<size_t> UnitEnds(const std::string& s) {
    // For "a<b>é" the ends are 1, 4 and 6: a letter, a three-byte tag and a two-byte character.
    std::vector<size_t> ends;
    size_t i = 0;
    while (i < s.size()) {
        size_t next = i + 1;
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '<') {
            // A '<' starts a tag if its '>' follows within 64 bytes and no other '<' comes first.
            // Otherwise it is an ordinary character, so a stray one does not glue a long stretch
            // of text together.
            const size_t close = s.find('>', i + 1);
            const size_t open = s.find('<', i + 1);
            if (close != std::string::npos && close - i <= 64 && (open == std::string::npos || open > close))
                next = close + 1;
        } else if (c >= 0xC0) {
            const size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
            // A character cut short at the end of the text must not give an end past it.
            next = std::min(s.size(), i + len);
        }
        ends.push_back(next);
        i = next;
    }
    return ends;
}

}  // namespace

DebugLoggerText::DebugLoggerText(Text* text) : m_text(text) {
    if (!text) return;
    // The rectangle is read after a layout pass, so a widget built this frame has its size.
    Canvas::ForceUpdateCanvases();
    auto* rt = text->GetComponent<RectTransform>();
    m_worldSize = rt ? rt->rect().size() : Vector2{};
    // With best fit off and both directions overflowing, measuring gives the natural size at one
    // fixed font size, whatever the rectangle.
    m_settings = text->GetGenerationSettings({0, 0});
    m_settings.resizeTextForBestFit = false;
    m_settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    m_settings.verticalOverflow = VerticalWrapMode::Overflow;
    m_settings.richText = true;
}

float DebugLoggerText::Height(const std::string& s) const { return Text::GetPreferredHeight(s, m_settings); }

// Sees one wrapped piece at a time, so a name split over two lines stays plain. At most one system
// name is coloured, the first found in enum order.
std::string DebugLoggerText::StyleLine(const std::string& line) {
    static const std::regex method(":{2}(( )?[a-zA-Z0-9]*\\([a-zA-Z0-9]*\\))");
    static const std::regex boolean("([T|t]rue|[F|f]alse)");
    std::string out = line;
    for (int i = 0; i < VTCore::SharedSystems::COUNT; ++i) {
        const std::string name = VTCore::SharedSystems::Name(static_cast<VTCore::SharedSystems::Systems>(i));
        const size_t at = out.find(name + " ::");
        if (at == std::string::npos) continue;
        // The " ::" is put back behind the closing tag because the method pattern below needs the
        // "::" to match.
        out.replace(at, name.size() + 3, std::string("<color=") + GREEN_COLOR + ">" + name + "</color> ::");
        break;
    }
    if (out.find("::") != std::string::npos)
        out = std::regex_replace(out, method, std::string("::<color=") + BLUE_COLOR + ">$1</color>");
    if (out.find_first_of("TtFf") != std::string::npos)
        out = std::regex_replace(out, boolean, std::string("<color=") + LIGHT_BLUE_COLOR + ">$1</color>");
    return out;
}

// Measures the unstyled text and styles each piece afterwards, so wrapping can't cut through a
// colour tag added here. The window keeps its place until the next fetch, unless Trim has to move
// it.
void DebugLoggerText::AddString(const std::string& str) {
    if (str.empty()) return;
    const std::vector<size_t> ends = UnitEnds(str);
    std::vector<size_t> partEnds;
    std::vector<float> widths;
    size_t unit = 0;   // first unit of the current line
    size_t begin = 0;  // its byte offset
    while (unit < ends.size()) {
        // The widths of every run of units from the line's start, measured in one layout.
        partEnds.clear();
        for (size_t u = unit; u < ends.size(); ++u) partEnds.push_back(ends[u] - begin);
        const std::string rest = str.substr(begin);
        TextGenerator::GetPrefixWidths(rest, m_settings, partEnds, widths);
        // The longest run that fits (widths only grow); a line holds at least one unit.
        size_t take = std::upper_bound(widths.begin(), widths.end(), m_worldSize.x) - widths.begin();
        // Guarantees progress: with a width too small for even one unit, the loop would otherwise
        // never end. For widths 10, 20, 30 and a limit of 25, two units are taken.
        take = std::max<size_t>(take, 1);
        const size_t end = ends[unit + take - 1];
        m_loggerLines.push_back(StyleLine(str.substr(begin, end - begin)));
        unit += take;
        begin = end;
    }
    Trim();
}

void DebugLoggerText::Trim() {
    const int count = static_cast<int>(m_loggerLines.size());
    // Dropped in chunks, so a flood does not move the whole deque for every line.
    if (count <= MAX_LINES + MAX_LINES / 8) return;
    const int drop = count - MAX_LINES;
    m_loggerLines.erase(m_loggerLines.begin(), m_loggerLines.begin() + drop);
    DisplayedLoggerLines& w = m_displayed;
    if (w.LinesCount() == 0) {
        w.FirstLineId = w.LastLineId = 0;
        return;
    }
    if (w.FirstLineId - drop < 0) {
        // The window's top was dropped: it restarts at the oldest kept line.
        FetchFirstLogs();
        return;
    }
    w.FirstLineId -= drop;
    w.LastLineId -= drop;
}

// The preferred count is only a starting size that Fit corrects. Passing true holds the first line
// in place, so the correction happens at the bottom.
std::string DebugLoggerText::FetchFirstLogs() {
    const int count = static_cast<int>(m_loggerLines.size());
    const int n = std::min(count, m_displayed.GetPreferredCount());
    return FetchLogs(0, n - 1, n, true);
}

// Mirror of FetchFirstLogs: false holds the last line in place and Fit corrects at the top.
std::string DebugLoggerText::FetchLastLogs() {
    const int count = static_cast<int>(m_loggerLines.size());
    const int n = std::min(count, m_displayed.GetPreferredCount());
    return FetchLogs(count - n, count - 1, n, false);
}

std::string DebugLoggerText::FetchShiftedLogs(int steps) {
    if (steps == 0) return m_displayed.LinesToString();
    const int count = static_cast<int>(m_loggerLines.size());
    const int first = m_displayed.FirstLineId, last = m_displayed.LastLineId;
    // The step is shortened rather than the window, so its size survives at both ends. With 100
    // lines and a window on 90 to 97, a step of 5 becomes 2 and gives 92 to 99.
    if (steps < 0 && first + steps < 0) steps = -first;
    if (steps > 0 && last + steps >= count) steps = count - 1 - last;
    return FetchLogs(first + steps, last + steps, last - first + 1, steps < 0);
}

// Callers keep noLogs equal to lastLineId - firstLineId + 1; this is not checked. A range outside
// the log leaves an empty window and returns an empty string. An empty log is valid: ids 0 and -1
// with no lines.
std::string DebugLoggerText::FetchLogs(int firstLineId, int lastLineId, int noLogs, bool upDirection) {
    const int count = static_cast<int>(m_loggerLines.size());
    DisplayedLoggerLines w;
    w.FirstLineId = firstLineId;
    w.LastLineId = lastLineId;
    w.IsBottom = count == lastLineId + 1;
    if (firstLineId < 0 || noLogs < 0 || firstLineId + noLogs > count) {
        Debug::LogError("firstLineId: " + std::to_string(firstLineId) + " noLogs: " + std::to_string(noLogs) +
                        " the range is outside the " + std::to_string(count) + " lines");
        w.Lines.clear();
        m_displayed = w;
        return {};
    }
    w.Lines.assign(m_loggerLines.begin() + firstLineId, m_loggerLines.begin() + firstLineId + noLogs);
    m_displayed = std::move(w);
    Fit(upDirection);
    return m_displayed.LinesToString();
}

int DebugLoggerText::MaxLinesThatFit() const {
    // Lines are single, unwrapped lines of one font size, so a window's height depends only on how
    // many it holds: measured once per count, then looked up.
    if (m_maxLines >= 0) return m_maxLines;
    // Builds n short lines and measures them together, so line spacing is included.
    auto fits = [&](int n) {
        std::string probe = "Ag";
        for (int k = 1; k < n; ++k) probe += "\nAg";
        return Height(probe) <= m_worldSize.y;
    };
    // The height grows with the count: the largest count that fits, found by bisection.
    int lo = 1, hi = 4096;
    if (fits(hi)) {
        lo = hi;
    } else {
        // Keeps hi too tall and lo the largest count known to fit, or 1 if none is. If 30 lines
        // fit, it ends with lo 30 and hi 31.
        while (lo + 1 < hi) {
            const int mid = (lo + hi) / 2;
            (fits(mid) ? lo : hi) = mid;
        }
    }
    // Stays valid until SetWorldSize resets it to -1.
    m_maxLines = lo;
    return lo;
}

// `up` names the direction of travel: true holds the top line and changes the bottom end, false
// the reverse. Ids move along with the lines, so the two stay in step.
void DebugLoggerText::Fit(bool up) {
    DisplayedLoggerLines& w = m_displayed;
    const int count = static_cast<int>(m_loggerLines.size());
    if (w.LinesCount() == 0) return;
    const int target = MaxLinesThatFit();
    while (w.LinesCount() > target) {
        if (up) {
            w.RemoveLastLine();
            --w.LastLineId;
            w.IsBottom = false;
        } else {
            w.RemoveFirstLine();
            ++w.FirstLineId;
        }
    }
    while (w.LinesCount() < target) {
        const int next = up ? w.LastLineId + 1 : w.FirstLineId - 1;
        // The log ends here, so the window stays shorter than the target.
        if (next < 0 || next >= count) break;
        if (up) {
            w.AddLastLine(m_loggerLines[next]);
            w.LastLineId = next;
            w.IsBottom = next == count - 1;
        } else {
            w.AddFirstLine(m_loggerLines[next]);
            w.FirstLineId = next;
        }
    }
}

// 0 at the top, 1 at the bottom: with 100 lines, 20 shown and the first at 40, 40 / 80 gives 0.5.
// A log that fits whole gives 0, which also avoids dividing by zero.
float DebugLoggerText::GetScrollValue() const {
    const int rest = static_cast<int>(m_loggerLines.size()) - m_displayed.LinesCount();
    return rest <= 0 ? 0.0f : static_cast<float>(m_displayed.FirstLineId) / static_cast<float>(rest);
}

// The share of the log on show, 0.2 for 20 lines of 100; an empty log counts as fully shown.
float DebugLoggerText::GetScrollSize() const {
    const int count = static_cast<int>(m_loggerLines.size());
    return count == 0 ? 1.0f : static_cast<float>(m_displayed.LinesCount()) / static_cast<float>(count);
}

}  // namespace VTDebug::DebugMenu
