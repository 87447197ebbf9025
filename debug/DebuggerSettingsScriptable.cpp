/*
 * Supplies the default logging switches from two sources: Load reads a JSON resource, and
 * MakeDefault builds the list from the enum. Load returns null on failure, so a caller can fall
 * back to MakeDefault.
 */
#include "debug/DebuggerSettingsScriptable.h"

#include <algorithm>

#include "engine/core/JsonUtility.h"
#include "engine/core/Resources.h"

namespace VTDebug::DebugMenu {

DebuggerSettingsScriptable DebuggerSettingsScriptable::MakeDefault() {
    DebuggerSettingsScriptable s;
    // The cast needs the enum values to run from 0 to COUNT - 1 without gaps.
    for (int i = 0; i < VTCore::SharedSystems::COUNT; ++i)
        s.m_debuggerSettings.push_back({static_cast<VTCore::SharedSystems::Systems>(i), DEFAULT_SETTINGS});
    std::stable_sort(s.m_debuggerSettings.begin(), s.m_debuggerSettings.end(),
                     [](const auto& a, const auto& b) { return a.SystemName() < b.SystemName(); });
    return s;
}

std::unique_ptr<DebuggerSettingsScriptable> DebuggerSettingsScriptable::Load(const std::string& path) {
    if (!engine::Resources::Exists(path)) return nullptr;
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) return nullptr;
    auto s = std::make_unique<DebuggerSettingsScriptable>();
    std::string error;
    // On a failed parse the whole object is dropped, so no partly filled list gets out.
    if (!engine::JsonUtility::FromJsonOverwrite(*text, *s, &error, path)) return nullptr;
    return s;
}

}  // namespace VTDebug::DebugMenu
