/*
 * Shows the live object hierarchy and the selected object's component fields as one table, and
 * writes edited text back into the components. A press on a scene row stores the selection, and
 * the next Update redraws the page. The redraw calls GetHashtable, which refills the lookup maps;
 * OnRowCreated and CreateValueEntry then use those maps to tie rows to objects and values to
 * component fields. When an input field is finished, EditField parses the text by the kind of the
 * old value and applies it through the transform's setters or the registered field reader.
 */
#include "debug/InspectorDebugPage.h"

#include <charconv>
#include <cmath>
#include <set>

#include "debug/DebugMenuCreatorTool.h"
#include "debug/HashtableDebugButtonBehaviour.h"
#include "debug/VostelDebugMenu.h"
#include "debug/VostelDebugObjectText.h"
#include "engine/core/Debug.h"
#include "engine/core/FloatChars.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonReader.h"
#include "engine/core/JsonWriter.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

using namespace engine;

namespace VTDebug::DebugMenu {

namespace {

using Table = HashtableDebugPageBase::Table;

std::string Join(const std::vector<std::string>& path, size_t from, char sep) {
    std::string out;
    for (size_t i = from; i < path.size(); ++i) {
        if (i > from) out += sep;
        out += path[i];
    }
    return out;
}

// Sibling keys stay unique: "Bin", "Bin (2)", ...
std::string UniqueKey(const Table& table, const std::string& name) {
    // Callers insert each key before asking for the next, so three objects named Bin become Bin,
    // Bin (2) and Bin (3). Fixed entries count as well: a child named components becomes
    // components (2).
    std::string key = name.empty() ? "(no name)" : name;
    for (int n = 2; table.contains(key); ++n)
        key = (name.empty() ? "(no name)" : name) + " (" + std::to_string(n) + ")";
    return key;
}

// Such an array is shown on one line and edited as a whole. An empty array does not qualify, as it
// would give the parser no length or kind to match.
bool IsNumberArray(const Table& v) {
    if (!v.is_array() || v.empty()) return false;
    for (const Table& e : v)
        if (!e.is_number()) return false;
    return true;
}

bool ParseDouble(std::string_view s, double& out) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    if (s.empty()) return false;
    auto [p, ec] = engine::FloatChars::FromChars(s.data(), s.data() + s.size(), out);
    // The whole text must be used up, so 1.5x is refused, and so is a result that is not finite.
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// The edited text as a value of the same kind as `old`; false when it is not one.
bool ParseLike(const Table& old, const std::string& text, Table& out) {
    // Accepted cases assign out and then return true through the comma operator; a refusal leaves
    // out untouched.
    if (old.is_boolean()) {
        if (text == "true" || text == "True" || text == "1") return out = true, true;
        if (text == "false" || text == "False" || text == "0") return out = false, true;
        return false;
    }
    if (old.is_number_integer()) {
        int64_t v = 0;
        // Unlike ParseDouble this trims nothing, so a leading space, 12.0 or a number too large
        // for int64_t is refused.
        auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec != std::errc() || p != text.data() + text.size() || text.empty()) return false;
        if (old.is_number_unsigned() && v < 0) return false;
        return out = v, true;
    }
    if (old.is_number()) {
        double v = 0;
        if (!ParseDouble(text, v)) return false;
        return out = v, true;
    }
    if (old.is_string()) return out = text, true;
    if (IsNumberArray(old)) {
        Table arr = Table::array();
        size_t start = 0;
        // Using <= gives a trailing comma one more, empty part, which fails: "1," is refused. For
        // "1, 2" the parts are "1" and " 2", then start becomes 5, past the length of 4, and the
        // loop ends.
        while (start <= text.size()) {
            size_t comma = text.find(',', start);
            if (comma == std::string::npos) comma = text.size();
            double v = 0;
            if (!ParseDouble(std::string_view(text).substr(start, comma - start), v)) return false;
            arr.push_back(v);
            start = comma + 1;
        }
        // The length is fixed by the old value, so a three-part vector cannot become a two-part
        // one.
        if (arr.size() != old.size()) return false;
        return out = std::move(arr), true;
    }
    return false;
}

// The fields a plain transform shows: local position, rotation as Euler degrees, scale.
constexpr const char* kTransformFields[] = {"localPosition", "localEulerAngles", "localScale"};

Table VectorTable(Vector3 v) { return Table::array({v.x, v.y, v.z}); }

// A transform has no registered type: it is edited through its own setters, which also tell the
// physics and the renderer that it moved.
bool IsPlainTransform(Component* c, const ComponentType* type) { return !type && dynamic_cast<Transform*>(c); }

}  // namespace

// Gives a value in the form ParseLike reads: 1, 2, 3 for a number array and lower-case words for
// booleans, where the tree's own texts use True and False.
std::string InspectorDebugPage::EditText(const Table& value) {
    if (IsNumberArray(value)) {
        std::string out;
        for (size_t i = 0; i < value.size(); ++i) {
            if (i) out += ", ";
            out += value[i].is_number_float() ? ToString(value[i].get<double>()) : value[i].dump();
        }
        return out;
    }
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    return ValueText(value);
}

void InspectorDebugPage::OnEnable() {
    // Asks for the first draw only; showing the page again later keeps the tree as it was.
    if (m_isInitialized && !m_drawn) m_redrawPending = true;
}

void InspectorDebugPage::Update() {
    if (!m_redrawPending) return;
    // Cleared first, so a request made during the redraw waits for the next Update. Several
    // selections in one frame end in one redraw: collapsing a scene row selects the rows below it
    // and then the pressed row itself, which wins.
    m_redrawPending = false;
    Redraw();
}

void InspectorDebugPage::Select(GameObject* go) {
    m_selected = go;
    // Not now: the press that selects comes from a row this redraw destroys.
    m_redrawPending = true;
}

void InspectorDebugPage::Redraw() {
    // Rows expanded before the redraw are expanded again, parents first (names are stable).
    std::vector<std::string> expanded;
    if (m_drawn) {
        RectTransform* grid = WidgetParent();
        for (int i = 0; i < grid->transform()->childCount(); ++i)
            if (auto* row = grid->transform()->GetChild(i)->gameObject()->GetComponent<HashtableDebugButtonBehaviour>();
                row && row->isActive())
                expanded.push_back(row->gameObject()->name());
    }
    const bool wasDrawn = m_drawn;
    m_drawn = true;
    DisplayHashtable();
    // The selected branch opens on the first draw and whenever something is selected. If it was
    // already expanded the name is in the list twice, and the set below drops the repeat.
    if (!wasDrawn || m_selected) expanded.push_back(SELECTED_KEY);
    std::set<std::string> done;
    // Re-expanding is not a press: it must not select (and redraw) again.
    m_restoring = true;
    for (const std::string& name : expanded) {
        if (!done.insert(name).second) continue;
        // Names that belonged to the previous selection may no longer exist and are passed over.
        if (GameObject* go = FindEntry(name))
            if (auto* row = go->GetComponent<HashtableDebugButtonBehaviour>(); row && !row->isActive())
                row->ShowObejcts();
    }
    m_restoring = false;
}

Table InspectorDebugPage::ObjectTable(GameObject* go, const std::string& path) {
    Table t = Table::object();
    std::string components;
    for (Component* c : go->GetComponents<Component>()) {
        const ComponentType* type = ComponentRegistry::Get().Find(typeid(*c));
        if (!components.empty()) components += ", ";
        components += type ? type->name : dynamic_cast<Transform*>(c) ? "Transform" : "?";
    }
    t["components"] = components;
    Transform* tr = go->transform();
    for (int i = 0; i < tr->childCount(); ++i) {
        GameObject* child = tr->GetChild(i)->gameObject();
        const std::string key = UniqueKey(t, child->name());
        // Has to match the row keys joined with slashes, because OnRowCreated finds the object by
        // that string.
        const std::string childPath = path + "/" + key;
        m_objectByPath[childPath] = child;
        t[key] = ObjectTable(child, childPath);
    }
    return t;
}

Table InspectorDebugPage::Snapshot(Component* c) {
    Table fields;
    const ComponentType* type = ComponentRegistry::Get().Find(typeid(*c));
    if (IsPlainTransform(c, type)) {
        auto* t = static_cast<Transform*>(c);
        fields[kTransformFields[0]] = VectorTable(t->localPosition());
        fields[kTransformFields[1]] = VectorTable(t->localEulerAngles());
        fields[kTransformFields[2]] = VectorTable(t->localScale());
        return fields;
    }
    // A component without a field writer still gets its row, with nothing under it.
    if (!type || !type->writeFields) return Table::object();
    JsonWriter writer;
    // A reference is stored as its position in m_refs: the first target becomes {"ref": 0}, the
    // next {"ref": 1}. The size is read before the target is appended, so number and position
    // agree, and numbering runs on across the components of one table.
    writer.encodeRef = [this](Json& out, const Object* target) {
        out = Json::object();
        out["ref"] = m_refs.size();
        m_refs.emplace_back(const_cast<Object*>(target));
    };
    type->writeFields(*c, writer, fields);
    return fields;
}

// Turns raw fields into what the tree shows while keeping the object keys, so the same path still
// finds the raw value in the snapshot. A reference becomes an arrow and the target's name, or
// (none) when the index is out of range or the target is gone.
Table InspectorDebugPage::Display(const Table& raw, const std::vector<Ref<Object>>& refs) {
    if (raw.is_object() && raw.size() == 1 && raw.contains("ref") && raw["ref"].is_number_unsigned()) {
        const size_t i = raw["ref"].get<size_t>();
        Object* o = i < refs.size() ? refs[i].get() : nullptr;
        return o ? "-> " + o->name() : std::string("-> (none)");
    }
    // Made one string, since the base page would otherwise draw a list with a text for each
    // number.
    if (IsNumberArray(raw)) return EditText(raw);
    if (raw.is_object()) {
        Table out = Table::object();
        for (auto it = raw.begin(); it != raw.end(); ++it) out[it.key()] = Display(it.value(), refs);
        return out;
    }
    if (raw.is_array()) {
        Table out = Table::array();
        for (const Table& e : raw) out.push_back(Display(e, refs));
        return out;
    }
    return raw;
}

Table InspectorDebugPage::GetHashtable() {
    // The maps describe the table built below, so entries from the last draw must not remain.
    m_objectByPath.clear();
    m_componentKeys.clear();
    m_componentByKey.clear();
    m_snapshots.clear();
    m_refs.clear();
    Table table = Table::object();

    Table selected = Table::object();
    if (GameObject* go = m_selected.get()) {
        selected["object"] = go->name() + (go->activeInHierarchy() ? "" : " (inactive)");
        for (Component* c : go->GetComponents<Component>()) {
            const ComponentType* type = ComponentRegistry::Get().Find(typeid(*c));
            const std::string key = UniqueKey(selected, type                          ? type->name
                                                        : dynamic_cast<Transform*>(c) ? "Transform"
                                                                                      : "?");
            m_componentKeys.push_back(key);
            m_componentByKey[key] = c;
            // Snapshot comes before Display because it fills m_refs, which Display looks
            // references up in.
            m_snapshots[key] = Snapshot(c);
            selected[key] = Display(m_snapshots[key], m_refs);
        }
    } else {
        selected["hint"] = "press an object's row under Scene";
    }
    table[SELECTED_KEY] = std::move(selected);

    Table scene = Table::object();
    GameObject* self = nullptr;
    if (auto* menu = GetComponentInParent<VostelDebugMenu>()) self = menu->gameObject();
    if (World* world = World::Current())
        for (auto& o : world->objects()) {
            GameObject* go = o.get();
            // Only parentless objects start here, as ObjectTable adds the ones below them. A root
            // that holds this page's own menu is left out.
            if (go->IsDestroying() || go->transform()->parent() || go == self) continue;
            const std::string key = UniqueKey(scene, go->name());
            const std::string path = std::string(SCENE_KEY) + "/" + key;
            m_objectByPath[path] = go;
            scene[key] = ObjectTable(go, path);
        }
    table[SCENE_KEY] = std::move(scene);
    return table;
}

void InspectorDebugPage::OnRowCreated(HashtableDebugButtonBehaviour* row, const std::vector<std::string>& path) {
    if (path.size() < 2 || path[0] != SCENE_KEY) return;
    auto it = m_objectByPath.find(Join(path, 0, '/'));
    if (it == m_objectByPath.end()) return;
    // Held as a Ref because the object can be destroyed between the draw and the press; the
    // callback checks it before selecting.
    Ref<GameObject> target = it->second;
    row->SetOnPressed([this, target] {
        if (GameObject* go = target.get(); go && !m_restoring) Select(go);
    });
}

GameObject* InspectorDebugPage::CreateValueEntry(const std::string& name, HashtableDebugButtonBehaviour* parent,
                                                 const std::vector<std::string>& path, const Table& value, int level) {
    // Field paths run from the selected key through the component key to the field, hence at least
    // three parts. Two-part entries such as object and hint stay plain text.
    if (path.size() < 3 || path[0] != SELECTED_KEY || !m_componentByKey.count(path[1]))
        return HashtableDebugPageBase::CreateValueEntry(name, parent, path, value, level);
    // For the path {selected, Mover, speed} this is /speed, and a nested field gives /limits/min.
    const std::string pointer = "/" + Join(path, 2, '/');
    const Table& snapshot = m_snapshots[path[1]];
    const Json::json_pointer ptr(pointer);
    if (!snapshot.contains(ptr)) return HashtableDebugPageBase::CreateValueEntry(name, parent, path, value, level);
    const Table& raw = snapshot.at(ptr);
    // Decided on the raw value, because the displayed one is already text: a reference looks like
    // a string but is an object here and stays read-only, while a number array looks the same and
    // is editable.
    if (raw.is_object() || (!raw.is_primitive() && !IsNumberArray(raw)))
        return HashtableDebugPageBase::CreateValueEntry(name, parent, path, value, level);

    // The key on the left half, the value in an input field on the right half.
    GameObject* go = CreateValueText(name, parent, "<b>" + path.back() + "</b> :", level);
    auto* labelRect = go->GetComponent<VostelDebugObjectText>()->GetTextRect();
    labelRect->SetAnchors({0, 0}, {0.5f, 1});
    RectTransform* edit =
        UI::CreateRect("Edit", go->GetComponent<RectTransform>(), {0.5f, 0}, {1, 1}, {0, 0}, {-40, -10});
    edit->gameObject()->AddComponent<Image>()->SetColor({1, 1, 1, 0.9f});
    Text* text = DebugMenuCreatorTool::CreateFillText(edit, "InputFieldText", "", Color::black(), 50);
    // Typed tags such as <b> then appear as plain characters.
    text->SetSupportRichText(false);
    text->SetAlignment(TextAnchor::MiddleLeft);
    auto* field = edit->gameObject()->AddComponent<InputField>();
    field->SetTextComponent(text);
    field->SetTextWithoutNotify(EditText(raw));
    // The listener can outlive the component, so it keeps Refs and gives up when the component is
    // gone.
    Ref<Component> component = m_componentByKey[path[1]];
    Ref<InputField> fieldRef = field;
    field->onEndEdit().AddListener(
        Delegate<std::string>::FromFunctor(field, [this, component, pointer, fieldRef](std::string t) {
            Component* c = component.get();
            if (!c) return;
            EditField(c, pointer, t);
            // Shows what the component holds now (the old value when the text was refused).
            const Table now = Snapshot(c);
            const Json::json_pointer p(pointer);
            if (InputField* f = fieldRef.get(); f && now.contains(p)) f->SetTextWithoutNotify(EditText(now.at(p)));
        }));
    return go;
}

bool InspectorDebugPage::EditTransform(Transform* t, const std::string& pointer, const std::string& text) {
    const Table fields = Snapshot(t);
    // Drops the leading slash. A transform field is edited as a whole, so a pointer to a single
    // part is not found and returns false.
    const std::string name = pointer.substr(1);
    if (!fields.contains(name)) return false;
    Table value;
    if (!ParseLike(fields[name], text, value)) {
        Debug::LogWarning("Inspector: '" + text + "' is not a value for Transform" + pointer);
        return false;
    }
    // The old value holds three numbers and ParseLike requires the same count, so all three
    // indices exist.
    const Vector3 v(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
    // A finite double can still be too large for a float: 1e39 passes the parser and is stopped
    // here.
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
        Debug::LogWarning("Inspector: '" + text + "' is not a value for Transform" + pointer);
        return false;
    }
    if (name == kTransformFields[0])
        t->SetLocalPosition(v);
    else if (name == kTransformFields[1])
        t->SetLocalEulerAngles(v);
    else
        t->SetLocalScale(v);
    return true;
}

bool InspectorDebugPage::EditField(Component* component, const std::string& pointer, const std::string& text) {
    const ComponentType* type = component ? ComponentRegistry::Get().Find(typeid(*component)) : nullptr;
    // Tested before the type check below, which would refuse a plain transform because it has no
    // registered type.
    if (component && IsPlainTransform(component, type) && pointer.size() >= 2)
        return EditTransform(static_cast<Transform*>(component), pointer, text);
    if (!type || !type->writeFields || !type->readFields || pointer.size() < 2) return false;
    // A list of its own, so that the numbers written in this pass are resolved against the targets
    // of this pass and not against m_refs.
    std::vector<Ref<Object>> refs;
    Json fields;
    JsonWriter writer;
    writer.encodeRef = [&refs](Json& out, const Object* target) {
        out = Json::object();
        out["ref"] = refs.size();
        refs.emplace_back(const_cast<Object*>(target));
    };
    type->writeFields(*component, writer, fields);
    const Json::json_pointer ptr(pointer);
    if (!fields.contains(ptr)) return false;
    Json value;
    if (!ParseLike(fields.at(ptr), text, value)) {
        Debug::LogWarning("Inspector: '" + text + "' is not a value for " + type->name + pointer);
        return false;
    }
    fields[ptr] = value;
    // Only the edited top-level field is read back; references in it come back to their targets.
    const std::string top =
        pointer.substr(1, pointer.find('/', 1) == std::string::npos ? std::string::npos : pointer.find('/', 1) - 1);
    // For /limits/min the top name is limits, so the patch carries the whole limits value with the
    // new min in it; for /speed it is just speed.
    Json patch = Json::object();
    patch[top] = fields[top];
    JsonReader reader("inspector");
    std::vector<std::string> messages;
    reader.SetSink(&messages);
    type->readFields(*component, reader, patch);
    reader.ResolveReferences([&refs](const Json& spec, std::string& error) -> Object* {
        // A missing ref gives the largest size_t, which fails the bounds check and is reported as
        // an error.
        const size_t i = spec.value("ref", static_cast<size_t>(-1));
        if (i < refs.size()) return refs[i].get();
        error = "unknown reference";
        return nullptr;
    });
    // Checked after the references are resolved, so that a failure in either step makes the edit
    // return false.
    if (reader.errorCount() > 0) {
        Debug::LogWarning("Inspector: " + type->name + pointer + ": " +
                          (messages.empty() ? "refused" : messages.front()));
        return false;
    }
    return true;
}

}  // namespace VTDebug::DebugMenu

ENGINE_REGISTER_COMPONENT(VTDebug::DebugMenu::InspectorDebugPage)
