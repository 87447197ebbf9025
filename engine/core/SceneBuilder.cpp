/*
 * Builds objects, components and prefab instances from parsed JSON in two phases. The build
 * methods create everything, register ids and let the reader record references, while roots stay
 * inactive. Finish then resolves those references and switches on the roots meant to be active, so
 * it must come after every BuildRoot: a reference may name an object built later. Mistakes in the
 * data go to the reader, and building goes on with the rest where it can. Push and Pop keep the
 * reader's JSON path for those messages and must stay paired on every way out.
 */
#include "engine/core/SceneBuilder.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectCloner.h"
#include "engine/core/Reflect.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

bool IsTransformName(const std::string& n) { return n == "Transform" || n == "engine::Transform"; }

// The `index`-th component of the registered type `typeName` on `go` (the transform for
// "Transform"); nullptr with `error` set when there is none.
Component* FindComponent(GameObject* go, const std::string& typeName, int64_t index, std::string& error) {
    if (IsTransformName(typeName)) return go->transform();
    const ComponentType* type = ComponentRegistry::Get().Find(typeName);
    if (!type) {
        error = "unknown component type '" + typeName + "'";
        return nullptr;
    }
    int64_t seen = 0;
    // seen grows only on a type match, because && stops before it otherwise. For components A, B,
    // A and index 1, the first A compares 0, B is passed over, and the second A compares 1 and is
    // returned.
    for (const auto& c : go->components())
        if (type->name == c->typeName() && seen++ == index) return c.get();
    error = "'" + go->name() + "' has no " + (index > 0 ? "component #" + std::to_string(index) + " of type " : "") +
            "'" + typeName + "'";
    return nullptr;
}

}  // namespace

GameObject* SceneBuilder::BuildRoot(const Json& object, Scene* scene, Transform* parent) {
    return BuildObject(object, scene, parent, true);
}

void SceneBuilder::RegisterId(const Json& id, Object* object) {
    if (!id.is_number_integer() && !id.is_string()) {
        m_reader.Error("an id is an integer or a string");
        return;
    }
    // dump keeps the JSON type in the key: the integer 7 gives 7, the string "7" gives the same
    // with quotes. Resolve builds its key the same way, so a reference must use the type the id
    // has. On a duplicate the first object keeps the id.
    std::string key = id.dump();
    if (!m_ids.emplace(key, object).second) m_reader.Error("duplicate id " + key);
}

void SceneBuilder::ReadTransform(const Json& j, Transform* t) {
    m_reader.Push("transform");
    if (m_reader.BeginObject(j)) {
        FieldReader v(m_reader, j);
        t->Reflect(v);
        m_reader.EndObject(j, "Transform");
        // The fields were written behind the transform's back: normalise and mark it moved.
        t->SetLocalRotation(t->localRotation());
    }
    m_reader.Pop();
}

// Applies name, tag and layer at once but only hands back active, since the caller decides when an
// object may wake. A name, tag or layer that cannot be read leaves the object as it was.
void SceneBuilder::ReadObjectFlags(const Json& j, GameObject* go, bool& active) {
    std::string text;
    if (const Json* v = m_reader.Member(j, "name")) {
        m_reader.Push("name");
        if (m_reader.ReadString(*v, text)) go->SetName(text);
        m_reader.Pop();
    }
    if (const Json* v = m_reader.Member(j, "tag")) {
        m_reader.Push("tag");
        if (m_reader.ReadString(*v, text)) go->SetTag(text);
        m_reader.Pop();
    }
    if (const Json* v = m_reader.Member(j, "layer")) {
        int64_t layer = 0;
        m_reader.Push("layer");
        if (m_reader.ReadInt(*v, layer, 0, 31)) go->SetLayer(static_cast<int>(layer));
        m_reader.Pop();
    }
    if (const Json* v = m_reader.Member(j, "active")) {
        m_reader.Push("active");
        m_reader.ReadBool(*v, active);
        m_reader.Pop();
    }
}

GameObject* SceneBuilder::BuildObject(const Json& j, Scene* scene, Transform* parent, bool isRoot) {
    // A "prefab" key turns the entry into an instance, whose other keys are read by BuildInstance:
    // "components" or "children" beside it are not built.
    if (j.is_object() && j.contains("prefab")) return BuildInstance(j, scene, parent, isRoot);
    if (!m_reader.BeginObject(j)) return nullptr;
    GameObject* go = GameObject::Create("GameObject", scene);
    // Roots sleep until the whole file is built; below them nothing wakes anyway.
    if (isRoot) go->SetActive(false);
    if (parent) go->transform()->SetParent(parent, false);
    if (const Json* id = m_reader.Member(j, "id")) {
        m_reader.Push("id");
        RegisterId(*id, go);
        m_reader.Pop();
    }
    bool active = true;
    ReadObjectFlags(j, go, active);
    if (const Json* t = m_reader.Member(j, "transform")) ReadTransform(*t, go->transform());
    if (const Json* list = m_reader.Member(j, "components")) {
        m_reader.Push("components");
        long n = m_reader.ArraySize(*list);
        for (long i = 0; i < n; ++i) {
            m_reader.PushIndex(static_cast<size_t>(i));
            BuildComponent(m_reader.At(*list, static_cast<size_t>(i)), go);
            m_reader.Pop();
        }
        m_reader.Pop();
    }
    if (const Json* list = m_reader.Member(j, "children")) {
        m_reader.Push("children");
        long n = m_reader.ArraySize(*list);
        for (long i = 0; i < n; ++i) {
            m_reader.PushIndex(static_cast<size_t>(i));
            BuildObject(m_reader.At(*list, static_cast<size_t>(i)), scene, go->transform(), false);
            m_reader.Pop();
        }
        m_reader.Pop();
    }
    m_reader.EndObject(j, "a game object");
    // A root's flag waits in m_roots for Finish; an inactive child is switched off at once, which
    // wakes nothing under a sleeping root.
    if (isRoot)
        m_roots.push_back({go, active});
    else if (!active)
        go->SetActive(false);
    return go;
}

void SceneBuilder::BuildComponent(const Json& j, GameObject* go) {
    if (!m_reader.BeginObject(j)) return;
    const Json* typeJson = m_reader.Member(j, "type");
    const Json* id = m_reader.Member(j, "id");
    const Json* fields = m_reader.Member(j, "fields");
    std::string typeName;
    m_reader.Push("type");
    bool named =
        typeJson ? m_reader.ReadString(*typeJson, typeName) : (m_reader.Error("a component needs a \"type\""), false);
    m_reader.Pop();
    const ComponentType* type = named ? ComponentRegistry::Get().Find(typeName) : nullptr;
    if (named && IsTransformName(typeName)) {
        m_reader.Push("type");
        m_reader.Error("every object has its Transform; set it under \"transform\"");
        m_reader.Pop();
    } else if (named && !type) {
        m_reader.Push("type");
        m_reader.Error("unknown component type '" + typeName + "'");
        m_reader.Pop();
    }
    // An entry of unknown type registers no id, so references to it are reported as dangling too.
    if (type && type->create) {
        Component* c = go->AddComponentInstance(type->create());
        if (id) {
            m_reader.Push("id");
            RegisterId(*id, c);
            m_reader.Pop();
        }
        if (fields && type->readFields) {
            m_reader.Push("fields");
            type->readFields(*c, m_reader, *fields);
            m_reader.Pop();
        }
    }
    m_reader.EndObject(j, "a component");
}

GameObject* SceneBuilder::BuildInstance(const Json& j, Scene* scene, Transform* parent, bool isRoot) {
    // BuildObject has already found an object with a "prefab" key, which is why the result is not
    // tested and *prefab is not null.
    m_reader.BeginObject(j);
    std::string path;
    const Json* prefab = m_reader.Member(j, "prefab");
    const Json* id = m_reader.Member(j, "id");
    const Json* overrides = m_reader.Member(j, "overrides");
    m_reader.Push("prefab");
    GameObject* source = nullptr;
    if (m_reader.ReadString(*prefab, path)) {
        std::string why;
        // TryLoad rather than Load, so that the reason is reported at this place in the JSON
        // instead of as a bare warning.
        source = Resources::TryLoad(path, why);
        if (!source) m_reader.Error(why);
    }
    m_reader.Pop();
    if (!source) {
        m_reader.EndObject(j, "a prefab instance");
        return nullptr;
    }
    CloneContext ctx;
    GameObject* go = ObjectCloner::CloneInactive(source, parent, scene, ctx);
    Resources::RecordInstance(go, path);
    // The id stands for the copy's root, not the template. Objects inside the copy are reached by
    // a reference with that id and a "path".
    if (id) {
        m_reader.Push("id");
        RegisterId(*id, go);
        m_reader.Pop();
    }
    // Starts from the template's own flag, which the overrides may replace: with true there and
    // "active": false here, a child instance is switched off and a root is left asleep by Finish.
    bool active = source->activeSelf();
    if (overrides) {
        m_reader.Push("overrides");
        ApplyOverrides(*overrides, go, active);
        m_reader.Pop();
    }
    m_reader.EndObject(j, "a prefab instance");
    if (isRoot)
        m_roots.push_back({go, active});
    else
        go->SetActive(active);
    return go;
}

void SceneBuilder::ApplyOverrides(const Json& o, GameObject* root, bool& active) {
    if (!m_reader.BeginObject(o)) return;
    ReadObjectFlags(o, root, active);
    if (const Json* t = m_reader.Member(o, "transform")) ReadTransform(*t, root->transform());
    // Component entries first: every path names objects as the prefab does, before renames.
    for (const char* listName : {"components", "objects"}) {
        const Json* list = m_reader.Member(o, listName);
        if (!list) continue;
        m_reader.Push(listName);
        long n = m_reader.ArraySize(*list);
        for (long i = 0; i < n; ++i) {
            m_reader.PushIndex(static_cast<size_t>(i));
            const Json& entry = m_reader.At(*list, static_cast<size_t>(i));
            if (listName[0] == 'o')
                ApplyObjectOverride(entry, root);
            else
                ApplyComponentOverride(entry, root);
            m_reader.Pop();
        }
        m_reader.Pop();
    }
    m_reader.EndObject(o, "the overrides");
}

namespace {
// The object at `path` below `root` ("" is the root itself).
GameObject* AtPath(JsonReader& reader, const Json& entry, GameObject* root) {
    // A missing or empty path means the root. A path that finds nothing is reported and gives null
    // here, so the Find at the end has a result to dereference.
    std::string path;
    if (const Json* p = reader.Member(entry, "path")) {
        reader.Push("path");
        bool ok = reader.ReadString(*p, path);
        if (ok && !path.empty() && !root->transform()->Find(path)) {
            reader.Error("the instance has no object '" + path + "'");
            ok = false;
        }
        reader.Pop();
        if (!ok) return nullptr;
    }
    return path.empty() ? root : root->transform()->Find(path)->gameObject();
}
}  // namespace

void SceneBuilder::ApplyObjectOverride(const Json& o, GameObject* root) {
    if (!m_reader.BeginObject(o)) return;
    if (GameObject* go = AtPath(m_reader, o, root)) {
        bool active = go->activeSelf();
        ReadObjectFlags(o, go, active);
        // The root is left out: its flag belongs to the caller of ApplyOverrides, and switching it
        // on here could wake components before Finish resolved their references.
        if (go != root) go->SetActive(active);
    }
    m_reader.EndObject(o, "an object override");
}

void SceneBuilder::ApplyComponentOverride(const Json& o, GameObject* root) {
    if (!m_reader.BeginObject(o)) return;
    GameObject* go = AtPath(m_reader, o, root);
    const Json* typeJson = m_reader.Member(o, "type");
    const Json* indexJson = m_reader.Member(o, "index");
    const Json* fields = m_reader.Member(o, "fields");
    std::string typeName;
    int64_t index = 0;
    // Without an index the first component of the type is meant; 1 << 20 bounds it at 1048576.
    if (indexJson) {
        m_reader.Push("index");
        m_reader.ReadInt(*indexJson, index, 0, 1 << 20);
        m_reader.Pop();
    }
    m_reader.Push("type");
    bool named =
        typeJson ? m_reader.ReadString(*typeJson, typeName) : (m_reader.Error("a component needs a \"type\""), false);
    Component* c = nullptr;
    if (go && named) {
        std::string error;
        c = FindComponent(go, typeName, index, error);
        if (!c) m_reader.Error(error);
    }
    m_reader.Pop();
    if (c && fields) {
        m_reader.Push("fields");
        // The transform is read through its own Reflect, and its rotation set again as in
        // ReadTransform; other components go through the registry by their run-time type.
        if (auto* t = dynamic_cast<Transform*>(c)) {
            if (m_reader.BeginObject(*fields)) {
                FieldReader v(m_reader, *fields);
                t->Reflect(v);
                m_reader.EndObject(*fields, "Transform");
                t->SetLocalRotation(t->localRotation());
            }
        } else if (const ComponentType* type = ComponentRegistry::Get().Find(typeid(*c)); type && type->readFields) {
            type->readFields(*c, m_reader, *fields);
        }
        m_reader.Pop();
    }
    m_reader.EndObject(o, "a component override");
}

Object* SceneBuilder::Resolve(const Json& spec, std::string& error) {
    // A JSON null is a reference left empty on purpose: null comes back without an error.
    if (spec.is_null()) return nullptr;
    Object* base = nullptr;
    auto refIt = spec.find("ref");
    auto prefabIt = spec.find("prefab");
    for (auto it = spec.begin(); it != spec.end(); ++it)
        if (it.key() != "ref" && it.key() != "prefab" && it.key() != "path" && it.key() != "type" &&
            it.key() != "index") {
            error = "unknown key '" + it.key() + "' in a reference (ref, prefab, path, type, index)";
            return nullptr;
        }
    // "ref" wins when both keys are present. It yields something built from this file, whereas
    // "prefab" yields the shared template itself, loaded now if need be, not a copy.
    if (refIt != spec.end()) {
        auto found = m_ids.find(refIt->dump());
        if (found == m_ids.end()) {
            error = "dangling reference: nothing in the file has the id " + refIt->dump();
            return nullptr;
        }
        base = found->second;
    } else if (prefabIt != spec.end() && prefabIt->is_string()) {
        base = Resources::TryLoad(prefabIt->get<std::string>(), error);
        if (!base) return nullptr;
    } else {
        error = "a reference needs \"ref\" or \"prefab\"";
        return nullptr;
    }
    auto pathIt = spec.find("path");
    auto typeIt = spec.find("type");
    auto indexIt = spec.find("index");
    // With neither key the result is what the id names, object or component; an "index" alone has
    // no effect.
    if (pathIt == spec.end() && typeIt == spec.end()) return base;
    // Path and type start from an object, so a component stands for the one it sits on. With ref
    // 7, path "Arm", type "BoxCollider" and index 1, the result is the second BoxCollider on the
    // child Arm of object 7.
    GameObject* go = dynamic_cast<GameObject*>(base);
    if (!go)
        if (auto* c = dynamic_cast<Component*>(base)) go = c->gameObject();
    if (pathIt != spec.end()) {
        if (!pathIt->is_string()) {
            error = "\"path\" is a child path such as \"Arm/Claw\"";
            return nullptr;
        }
        const std::string& p = pathIt->get_ref<const std::string&>();
        Transform* t = p.empty() ? go->transform() : go->transform()->Find(p);
        if (!t) {
            error = "dangling reference: '" + go->name() + "' has no child '" + p + "'";
            return nullptr;
        }
        go = t->gameObject();
    }
    if (typeIt == spec.end()) return go;
    if (!typeIt->is_string()) {
        error = "\"type\" is a component type name";
        return nullptr;
    }
    int64_t index = indexIt != spec.end() && indexIt->is_number_integer() ? indexIt->get<int64_t>() : 0;
    Component* c = FindComponent(go, typeIt->get<std::string>(), index, error);
    // rfind from position 0 is a prefix test: an unknown type is a wrong name, not a dangling
    // reference, and keeps its message.
    if (!c && error.rfind("unknown", 0) != 0) error = "dangling reference: " + error;
    return c;
}

void SceneBuilder::Finish() {
    // References are resolved before the first root wakes, so Awake can use them even when they
    // point to a root further down the file.
    m_reader.ResolveReferences([this](const Json& spec, std::string& error) { return Resolve(spec, error); });
    for (const Root& r : m_roots)
        if (r.object && r.active) r.object->SetActive(true);  // Awake and OnEnable run here
}

}  // namespace engine
