#pragma once
// The "Inspector" page: the live scene tree as expandable rows; pressing an object's row selects
// it and lists every component with its reflected fields, editable in place. An edit goes
// through the same reflection the scene files use, so the running game sees it at once.
#include <map>
#include <string>
#include <vector>

#include "debug/HashtableDebugPageBase.h"
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace VTDebug::DebugMenu {

class InspectorDebugPage : public HashtableDebugPageBase {
public:
    static constexpr const char* SCENE_KEY = "Scene";
    static constexpr const char* SELECTED_KEY = "Selected";

    Table GetHashtable() override;
    engine::Color GetParentButtonColor() override { return {0.35f, 0.55f, 0.9f, 0.8f}; }
    engine::Color GetChildButtonColor() override { return {0.55f, 0.75f, 1.0f, 0.6f}; }
    bool GetDisplayRefreshButton() override { return true; }
    // "Selected" above "Scene".
    bool SortHashtable() override { return false; }

    void Start() override {}
    void OnEnable() override;
    void Update() override;

    // Shows this object's components in the "Selected" rows (drawn next frame).
    void Select(engine::GameObject* go);
    engine::GameObject* selected() const { return m_selected.get(); }
    // Writes `text` into one field of one component of the selected object: `pointer` is the
    // JSON pointer of the field in the component's fields ("/m_maxMovementSpeed", "/m_colors/m_normalColor").
    // A transform's fields are "/localPosition", "/localEulerAngles" (degrees) and "/localScale".
    // False, with a warning, when the text is not a value of the field's kind.
    bool EditField(engine::Component* component, const std::string& pointer, const std::string& text);
    // The text a field's value is edited as: numbers as numbers, vectors and colours "x, y, z".
    static std::string EditText(const Table& value);
    // The key of each component in the "Selected" table, in order.
    const std::vector<std::string>& componentKeys() const { return m_componentKeys; }

    template <class V>
    void Reflect(V& v) {
        HashtableDebugPageBase::Reflect(v);
    }

protected:
    engine::GameObject* CreateValueEntry(const std::string& name, HashtableDebugButtonBehaviour* parent,
                                         const std::vector<std::string>& path, const Table& value, int level) override;
    void OnRowCreated(HashtableDebugButtonBehaviour* row, const std::vector<std::string>& path) override;

private:
    Table ObjectTable(engine::GameObject* go, const std::string& path);
    bool EditTransform(engine::Transform* t, const std::string& pointer, const std::string& text);
    // A component's fields, references written as {"ref": n} into m_refs.
    Table Snapshot(engine::Component* c);
    static Table Display(const Table& raw, const std::vector<engine::Ref<engine::Object>>& refs);
    void Redraw();

    engine::Ref<engine::GameObject> m_selected;                              // the object whose fields show
    std::map<std::string, engine::Ref<engine::GameObject>> m_objectByPath;   // "Scene/Root/Child" -> object
    std::vector<std::string> m_componentKeys;                                // "Selected" table keys, in order
    std::map<std::string, engine::Ref<engine::Component>> m_componentByKey;  // key -> component
    std::map<std::string, Table> m_snapshots;                                // key -> fields when drawn
    std::vector<engine::Ref<engine::Object>> m_refs;                         // targets of {"ref": n}
    bool m_redrawPending = false;                                            // draw at the next Update
    bool m_drawn = false;                                                    // drawn at least once
    bool m_restoring = false;                                                // re-expanding rows after a redraw
};

}  // namespace VTDebug::DebugMenu
