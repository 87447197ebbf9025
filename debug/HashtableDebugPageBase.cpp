/*
 * Draws a nested JSON object into one flat grid, with rows for tables and lists and texts for
 * other values. All of them are siblings there; the tree exists only in the links between row
 * components and in the indentation. AddTextStringsToList has to run before DisplayHashtable,
 * which then fetches the table, sorts its top entries and lets DrawChildren recurse through the
 * rest. Hooks are called as each row or value is made, and names built from the joined keys let
 * FindEntry return them later.
 */
#include "debug/HashtableDebugPageBase.h"

#include <algorithm>

#include "debug/DebugMenuCreatorTool.h"
#include "debug/HashtableDebugButtonBehaviour.h"
#include "debug/VostelDebugButton.h"
#include "debug/VostelDebugObjectText.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace VTDebug::DebugMenu {

void HashtableDebugPageBase::AddTextStringsToList() {
    SetGridYPosition(CEL_SIZE);
    SetGridStartCornerType(GridLayoutGroup::Corner::UpperLeft);
    SetGridChildAlignmentType(TextAnchor::UpperLeft);
    // Also the sign that the page is configured: DisplayHashtable and FindEntry return early while
    // it is null.
    m_buttonsDictionary = std::make_unique<std::map<std::string, Ref<GameObject>>>();
    StartRoutine(SizeCellsNextFrame());
}

Routine HashtableDebugPageBase::SizeCellsNextFrame() {
    co_await NextFrame();
    SetAutomaticallyGridXSize();
}

void HashtableDebugPageBase::Start() {
    // A page hidden before its first frame still sizes its cells when first shown.
    SetAutomaticallyGridXSize();
    DisplayHashtable();
}

GameObject* HashtableDebugPageBase::FindEntry(const std::string& name) const {
    if (!m_buttonsDictionary) return nullptr;
    // A row wins over a value entry of the same name.
    if (auto it = m_buttonsDictionary->find(name); it != m_buttonsDictionary->end()) return it->second.get();
    auto it = m_valueEntries.find(name);
    return it == m_valueEntries.end() ? nullptr : it->second.get();
}

std::string HashtableDebugPageBase::ValueText(const Table& value) {
    // Taken directly because dump() would add quotes and escapes.
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
    if (value.is_number_float()) return ToString(value.get<double>());
    return value.dump();
}

void HashtableDebugPageBase::DisplayHashtable() {
    if (!m_buttonsDictionary) return;
    RectTransform* grid = WidgetParent();
    // Counts down because each removal takes effect at once and would shift the indices after it.
    for (int i = grid->transform()->childCount() - 1; i >= 0; --i)
        Object::DestroyImmediate(grid->transform()->GetChild(i)->gameObject());
    m_buttonsDictionary->clear();
    m_valueEntries.clear();

    if (GetDisplayRefreshButton())
        DebugMenuCreatorTool::CreateDebugButton(
            grid, {"Refresh", [this] { DisplayHashtable(); }, Color::FromBytes(0, 193, 221, 255), Color::black()});
    const Table table = GetHashtable();
    if (!table.is_object()) return;
    // These point into table, so it has to outlive the drawing loop. Plain values and lists at the
    // top level are left out.
    std::vector<std::pair<std::string, const Table*>> entries;
    for (auto it = table.begin(); it != table.end(); ++it)
        if (it.value().is_object()) entries.emplace_back(it.key(), &it.value());
    // Orders the top level only; deeper tables keep the order of their JSON object. For keys b, a,
    // c the hook's true gives a, b, c and its false gives c, b, a.
    std::stable_sort(entries.begin(), entries.end(), [this](const auto& a, const auto& b) {
        return SortHashtable() ? a.first < b.first : a.first > b.first;
    });
    for (const auto& [key, sub] : entries) {
        HashtableDebugButtonBehaviour* row = CreateRow(key, nullptr, key, Color::green(), 0);
        std::vector<std::string> path{key};
        OnRowCreated(row, path);
        DrawChildren(*sub, row, key, 1, path);
    }
}

void HashtableDebugPageBase::DrawChildren(const Table& table, HashtableDebugButtonBehaviour* row,
                                          const std::string& rowName, int level, std::vector<std::string>& path) {
    // For Player = {bag: [{id: 7}, null, 5]} this makes the rows Player_bag (level 1) and
    // Player_bag_0 (level 2), the value Player_bag_0_id (level 3) and the text Player_bag_5 (level
    // 2). The path grows before an entry is made and shrinks after it, so the hooks see exactly
    // the keys leading there.
    for (auto it = table.begin(); it != table.end(); ++it) {
        const std::string& key = it.key();
        const Table& value = it.value();
        if (value.is_null()) continue;
        const std::string name = rowName + "_" + key;
        path.push_back(key);
        if (!value.is_object() && !value.is_array()) {
            m_valueEntries[name] = CreateValueEntry(name, row, path, value, level);
        } else {
            HashtableDebugButtonBehaviour* nested = CreateRow(name, row, key, Color::red(), level);
            OnRowCreated(nested, path);
            if (value.is_object()) {
                DrawChildren(value, nested, name, level + 1, path);
            } else {
                // Numbers the object elements only; plain ones and nulls use up no index.
                int i = 0;
                for (const Table& element : value) {
                    // A list element without a value is skipped, like a table entry without one.
                    if (element.is_null()) continue;
                    if (element.is_object()) {
                        const std::string elementName = name + "_" + std::to_string(i);
                        path.push_back(std::to_string(i));
                        HashtableDebugButtonBehaviour* elementRow =
                            CreateRow(elementName, nested, std::to_string(i), Color::red(), level + 1);
                        OnRowCreated(elementRow, path);
                        DrawChildren(element, elementRow, elementName, level + 2, path);
                        path.pop_back();
                        ++i;
                    } else {
                        // A list inside a list lands here too and shows as its JSON text. These
                        // texts bypass CreateValueEntry and m_valueEntries.
                        CreateValueText(name + "_" + ValueText(element), nested, ValueText(element), level + 1);
                    }
                }
            }
        }
        path.pop_back();
    }
}

HashtableDebugButtonBehaviour* HashtableDebugPageBase::CreateRow(const std::string& name,
                                                                 HashtableDebugButtonBehaviour* parent,
                                                                 const std::string& label, Color colour, int level) {
    std::string text(static_cast<size_t>(level), '\t');
    text += " " + label;
    // No action is passed, since the row component added below attaches its own press listener.
    VostelDebugButton* button = DebugMenuCreatorTool::CreateDebugButton(
        WidgetParent(), {text, nullptr, colour, Color::black(), TextAnchor::MiddleLeft});
    GameObject* go = button->gameObject();
    go->SetName(parent ? name : label);
    go->SetActive(parent == nullptr);
    auto* row = go->AddComponent<HashtableDebugButtonBehaviour>();
    row->SetLevel(level);
    row->SetParentButtonColor(GetParentButtonColor());
    row->SetChildButtonColor(GetChildButtonColor());
    (*m_buttonsDictionary)[go->name()] = go;
    if (parent) {
        // Children have to be added in drawing order, because a row's panel reaches down to the
        // last of them. A parent without a parent of its own becomes its own top object, which is
        // how HasTopObject recognises it.
        parent->AddChild(go);
        if (!parent->topObject()) parent->SetTopObject(parent);
        row->SetTopObject(parent);
    }
    return row;
}

GameObject* HashtableDebugPageBase::CreateValueText(const std::string& name, HashtableDebugButtonBehaviour* parent,
                                                    const std::string& text, int level) {
    VostelDebugObjectText* widget =
        DebugMenuCreatorTool::CreateDebugObjectText(WidgetParent(), {text, Color::black(), 60, TextAnchor::MiddleLeft});
    // One 30-unit step further in than a row's label background at the same level: level 2 starts
    // at 90 instead of 60.
    if (RectTransform* rt = widget->GetTextRect()) {
        rt->SetOffsetMin({(level + 1) * 30.0f, 0});
        rt->SetOffsetMax({-30, 0});
    }
    GameObject* go = widget->gameObject();
    go->SetName(name);
    go->SetActive(false);
    if (parent) parent->AddChild(go);
    return go;
}

GameObject* HashtableDebugPageBase::CreateValueEntry(const std::string& name, HashtableDebugButtonBehaviour* parent,
                                                     const std::vector<std::string>& path, const Table& value,
                                                     int level) {
    return CreateValueText(name, parent, "<b>" + path.back() + "</b> : " + ValueText(value), level);
}

}  // namespace VTDebug::DebugMenu
