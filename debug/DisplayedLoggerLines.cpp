/*
 * Joins the window's lines into one string, with a newline between lines and none at the end.
 */
#include "debug/DisplayedLoggerLines.h"

namespace VTDebug::DebugMenu {

std::string DisplayedLoggerLines::LinesToString() const {
    std::string out;
    for (size_t i = 0; i < Lines.size(); ++i) {
        if (i) out += '\n';
        out += Lines[i];
    }
    return out;
}

}  // namespace VTDebug::DebugMenu
