/*
 * Writes a scene or a single object tree as JSON text in the form the scene loader reads. A Writer
 * serves one document in two passes: Assign hands out ids and finds the trees that still match
 * their prefab, then ObjectJson writes them, so a reference can name an object that comes later. A
 * matching instance is saved as its prefab's path plus the fields that differ. The tree must not
 * change between the passes, since the second relies on the ids and links of the first.
 */
#include "engine/core/SceneSerializer.h"

#include <cstring>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/core/Assert.h"
#include "engine/core/Debug.h"
#include "engine/core/FileIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/core/Reflect.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Engine types are written by their short names ("BoxCollider"), which the loader accepts.
std::string ShortName(const char* registered) {
    // "engine::BoxCollider" becomes "BoxCollider"; a name with a further namespace, such as
    // "engine::ui::Panel", stays whole, as does one from outside the engine.
    const char* prefix = "engine::";
    size_t n = std::strlen(prefix);
    if (std::strncmp(registered, prefix, n) == 0 && !std::strstr(registered + n, "::")) return registered + n;
    return registered;
}

// "A/B" from `root` down to `go` ("" for the root itself).
std::string RelativePath(const GameObject* root, const GameObject* go) {
    // Climbs from `go` and puts each parent's name in front: "B", then "A/B". If `root` is not
    // above `go`, the climb ends at the top and the path holds every name on the way.
    std::string path;
    for (const Transform* t = go->transform(); t && t->gameObject() != root; t = t->parent())
        path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
    return path;
}

bool IsBelow(const GameObject* root, const GameObject* go) { return go->transform()->IsChildOf(root->transform()); }

// The component's type name and its position among components of that type on its object.
void Locate(const Component* c, std::string& type, int& index) {
    // Among Transform, BoxCollider, AudioSource, BoxCollider, the last one gets index 1, since one
    // component of its type precedes it.
    type = ShortName(c->typeName());
    index = 0;
    for (const auto& other : c->gameObject()->components()) {
        if (other.get() == c) break;
        if (std::strcmp(other->typeName(), c->typeName()) == 0) ++index;
    }
}

// Adds what is needed to find `target` from `base`. Absent keys have a meaning: no path is the
// base itself, no type is the game object rather than a component, and no index is the first
// component of that type. The target must be a game object or a component, because its object is
// used unchecked.
void AddLocation(Json& out, const GameObject* base, const Object* target) {
    const GameObject* go = dynamic_cast<const GameObject*>(target);
    const Component* c = dynamic_cast<const Component*>(target);
    if (c) go = c->gameObject();
    std::string path = RelativePath(base, go);
    if (!path.empty()) out["path"] = path;
    if (dynamic_cast<const Transform*>(target)) {
        out["type"] = "Transform";
    } else if (c) {
        std::string type;
        int index = 0;
        Locate(c, type, index);
        out["type"] = type;
        if (index > 0) out["index"] = index;
    }
}

// Decides whether an instance can be saved as differences from its prefab. Component types, child
// names and their order must agree all the way down, because InstanceJson pairs both trees by
// position. The names of the two roots are not compared, so a renamed instance keeps its link,
// while an added component or a renamed child ends it.
bool SameShape(const GameObject* a, const GameObject* b) {
    if (a->components().size() != b->components().size()) return false;
    for (size_t i = 0; i < a->components().size(); ++i)
        if (std::strcmp(a->components()[i]->typeName(), b->components()[i]->typeName()) != 0) return false;
    const auto& ca = a->transform()->children();
    const auto& cb = b->transform()->children();
    if (ca.size() != cb.size()) return false;
    for (size_t i = 0; i < ca.size(); ++i) {
        if (ca[i]->gameObject()->name() != cb[i]->gameObject()->name()) return false;
        // Paths name children; twins would be ambiguous.
        for (size_t k = 0; k < i; ++k)
            if (cb[k]->gameObject()->name() == cb[i]->gameObject()->name()) return false;
        if (!SameShape(ca[i]->gameObject(), cb[i]->gameObject())) return false;
    }
    return true;
}

class Writer {
public:
    Writer() {
        // The callback holds `this`, so a Writer must stay where it was constructed: a copy would
        // encode its references through the first one's maps.
        m_scene.encodeRef = [this](Json& out, const Object* target) { EncodeRef(out, target); };
    }

    Json SceneDoc(Scene* scene) {
        // Every root is numbered before any is written, because a field in the first root may
        // refer to an object in the last.
        for (GameObject* root : scene->GetRootGameObjects()) Assign(root);
        Json doc = Json::object();
        doc["objects"] = Json::array();
        for (GameObject* root : scene->GetRootGameObjects()) doc["objects"].push_back(ObjectJson(root));
        return doc;
    }

    // A root that is itself a matching instance of another prefab is written as a link with
    // overrides, like any instance in a scene.
    Json PrefabDoc(GameObject* root) {
        Assign(root);
        Json doc = Json::object();
        doc["root"] = ObjectJson(root);
        return doc;
    }

private:
    struct Link {
        GameObject* prefab;
        std::string path;
    };

    // `path` is set even when the result is nullptr. An instance that no longer has its prefab's
    // shape, or whose prefab doesn't load, gets nullptr and is then written out in full like an
    // ordinary object.
    GameObject* LinkedPrefab(GameObject* go, std::string& path) {
        path = Resources::InstanceOf(go);
        if (path.empty()) return nullptr;
        GameObject* prefab = Resources::Load(path);
        return prefab && SameShape(go, prefab) ? prefab : nullptr;
    }

    // Numbers an object, then its components, then its children: a root with one collider and one
    // child gives 1, 2 and 3. Transforms get no id, as they are written inside their object. A
    // matching instance takes one id for its root and none for its components or for what lies
    // below.
    void Assign(GameObject* go) {
        m_ids[go] = m_next++;
        std::string path;
        if (GameObject* prefab = LinkedPrefab(go, path)) {
            m_links[go] = {prefab, path};
            // Objects inside an instance are named by their path from its root.
            std::vector<Transform*> stack(go->transform()->children().begin(), go->transform()->children().end());
            // The whole subtree is assigned to this instance, including instances nested in it,
            // which therefore get no id or link of their own.
            while (!stack.empty()) {
                Transform* t = stack.back();
                stack.pop_back();
                m_insideOf[t->gameObject()] = go;
                for (Transform* c : t->children()) stack.push_back(c);
            }
            return;
        }
        for (const auto& c : go->components())
            if (c.get() != go->transform()) m_ids[c.get()] = m_next++;
        for (Transform* child : go->transform()->children()) Assign(child->gameObject());
    }

    // Tries the forms from nearest to farthest: an id of this document, a place relative to an
    // object that has one, then a place in a prefab file. A BoxCollider on child "Door" of
    // instance 7 becomes ref 7, path "Door", type "BoxCollider".
    void EncodeRef(Json& out, const Object* target) {
        auto id = m_ids.find(target);
        if (id != m_ids.end()) {
            out = Json::object({{"ref", id->second}});
            return;
        }
        const GameObject* go = dynamic_cast<const GameObject*>(target);
        if (auto* c = dynamic_cast<const Component*>(target)) go = c->gameObject();
        if (!go) return;
        // An object inside a prefab instance, or a transform of a written object.
        const GameObject* base = nullptr;
        // For something inside an instance the base is the instance's root. Otherwise the object
        // itself serves, which covers transforms and the components of an instance's root, since
        // they have no ids.
        auto inside = m_insideOf.find(go);
        if (inside != m_insideOf.end())
            base = inside->second;
        else if (m_ids.count(go))
            base = go;
        if (base) {
            out = Json::object({{"ref", m_ids[base]}});
            AddLocation(out, base, target);
            return;
        }
        // The target lies outside the saved trees; it can still be named if its topmost object is
        // a prefab's root.
        const GameObject* root = go->transform()->root()->gameObject();
        std::string prefab = Resources::PathOf(root);
        if (!prefab.empty()) {
            out = Json::object({{"prefab", prefab}});
            AddLocation(out, root, target);
            return;
        }
        // One warning per document is enough, so later references of this kind are passed over
        // silently.
        if (!m_warned)
            Debug::LogWarning("SceneSerializer: '" + target->name() +
                              "' is not among the saved objects; references to it are saved as null");
        m_warned = true;
    }

    Json TransformJson(Transform* t, JsonWriter& w) {
        Json j = Json::object();
        FieldWriter v(w, j);
        t->Reflect(v);
        return j;
    }

    // `w` decides how references are encoded, so the same component can be written for the file or
    // for a comparison. A transform writes itself through Reflect; others go through the registry,
    // looked up by their real type. A component without a registered writer gives an empty object.
    Json ComponentFields(Component* c, JsonWriter& w) {
        Json fields = Json::object();
        if (auto* t = dynamic_cast<Transform*>(c)) return TransformJson(t, w);
        if (const ComponentType* type = ComponentRegistry::Get().Find(typeid(*c)); type && type->writeFields)
            type->writeFields(*c, w, fields);
        return fields;
    }

    // Values equal to the defaults are left out: tag "Untagged", layer 0, active, and empty
    // component or child lists. An instance leaves at the top, so its children are not written
    // here.
    Json ObjectJson(GameObject* go) {
        auto link = m_links.find(go);
        if (link != m_links.end()) return InstanceJson(go, link->second);
        Json j = Json::object();
        j["id"] = m_ids[go];
        j["name"] = go->name();
        if (go->tag() != "Untagged") j["tag"] = go->tag();
        if (go->layer() != 0) j["layer"] = go->layer();
        if (!go->activeSelf()) j["active"] = false;
        j["transform"] = TransformJson(go->transform(), m_scene);
        Json components = Json::array();
        for (const auto& c : go->components()) {
            if (c.get() == go->transform()) continue;
            const Component& component = *c;
            const ComponentType* type = ComponentRegistry::Get().Find(typeid(component));
            if (!type || !type->writeFields) {
                Debug::LogWarning(std::string("SceneSerializer: '") + c->typeName() + "' on '" + go->name() +
                                  "' is not a registered component and is not saved");
                continue;
            }
            Json cj = Json::object();
            cj["id"] = m_ids[c.get()];
            cj["type"] = ShortName(type->name.c_str());
            cj["fields"] = ComponentFields(c.get(), m_scene);
            components.push_back(std::move(cj));
        }
        if (!components.empty()) j["components"] = std::move(components);
        Json children = Json::array();
        for (Transform* child : go->transform()->children()) children.push_back(ObjectJson(child->gameObject()));
        if (!children.empty()) j["children"] = std::move(children);
        return j;
    }

    // Fields of `c` as compared with its prefab counterpart: references inside the tree of `root`
    // are written relative to it, so that the copy's and the prefab's compare equal.
    Json RelativeFields(Component* c, const GameObject* root) {
        JsonWriter w;
        // Through EncodeRef, a field pointing at child "Door" would read as an id with a path in
        // the copy and as a prefab with a path in the original, and would count as changed. Here
        // both give self with path "Door". References that leave the tree still go through
        // EncodeRef.
        w.encodeRef = [this, root](Json& out, const Object* target) {
            const GameObject* go = dynamic_cast<const GameObject*>(target);
            if (auto* comp = dynamic_cast<const Component*>(target)) go = comp->gameObject();
            if (go && IsBelow(root, go)) {
                out = Json::object({{"self", true}});
                AddLocation(out, root, target);
            } else {
                EncodeRef(out, target);
            }
        };
        return ComponentFields(c, w);
    }

    // Walks the instance and its prefab side by side and saves what differs. The indexing below
    // has no bounds checks of its own; it relies on SameShape having accepted the pair in Assign.
    Json InstanceJson(GameObject* go, const Link& link) {
        Json j = Json::object();
        j["id"] = m_ids[go];
        j["prefab"] = link.path;
        Json overrides = Json::object();
        GameObject* prefab = link.prefab;
        if (go->name() != prefab->name()) overrides["name"] = go->name();
        if (go->tag() != prefab->tag()) overrides["tag"] = go->tag();
        if (go->layer() != prefab->layer()) overrides["layer"] = go->layer();
        if (go->activeSelf() != prefab->activeSelf()) overrides["active"] = go->activeSelf();
        Json components = Json::array();
        Json objects = Json::array();
        struct Pair {
            GameObject* live;
            GameObject* prefab;
            std::string path;  // as the prefab names it
        };
        std::vector<Pair> pairs{{go, prefab, ""}};
        // The list grows as children are found, so parents come before their children. The pair is
        // copied because push_back may move the elements.
        for (size_t i = 0; i < pairs.size(); ++i) {
            Pair p = pairs[i];
            const auto& lc = p.live->transform()->children();
            const auto& pc = p.prefab->transform()->children();
            for (size_t k = 0; k < lc.size(); ++k) {
                // Paths are built from the prefab's names: a child "Wheel" of "Body" gets
                // "Body/Wheel".
                std::string name = pc[k]->gameObject()->name();
                pairs.push_back(
                    {lc[k]->gameObject(), pc[k]->gameObject(), p.path.empty() ? name : p.path + "/" + name});
            }
            for (size_t k = 0; k < p.live->components().size(); ++k) {
                Component* live = p.live->components()[k].get();
                Component* base = p.prefab->components()[k].get();
                Json mine = RelativeFields(live, go);
                Json theirs = RelativeFields(base, prefab);
                Json changed = Json::object();
                // The relative forms serve for comparing; what is saved comes from this third
                // form, whose references fit the document. If range is 8 here and 5 in the prefab
                // while color is equal in both, just range 8 is saved.
                Json written = ComponentFields(live, m_scene);
                for (auto it = mine.begin(); it != mine.end(); ++it) {
                    auto other = theirs.find(it.key());
                    if (other == theirs.end() || *other != it.value()) changed[it.key()] = written[it.key()];
                }
                if (changed.empty()) continue;
                // The root's transform has its own key under overrides; transforms further down go
                // into the component list with their path.
                if (i == 0 && live == p.live->transform()) {
                    overrides["transform"] = std::move(changed);
                    continue;
                }
                Json entry = Json::object();
                if (!p.path.empty()) entry["path"] = p.path;
                std::string type;
                int index = 0;
                Locate(live, type, index);
                entry["type"] = type;
                if (index > 0) entry["index"] = index;
                entry["fields"] = std::move(changed);
                components.push_back(std::move(entry));
            }
            // The root's name, tag, layer and active state were compared before the loop.
            if (i == 0) continue;
            Json entry = Json::object();
            if (p.live->name() != p.prefab->name()) entry["name"] = p.live->name();
            if (p.live->tag() != p.prefab->tag()) entry["tag"] = p.live->tag();
            if (p.live->layer() != p.prefab->layer()) entry["layer"] = p.live->layer();
            if (p.live->activeSelf() != p.prefab->activeSelf()) entry["active"] = p.live->activeSelf();
            // Tested before the path is added; with the path in it, no entry would be empty and
            // unchanged objects would be listed too.
            if (entry.empty()) continue;
            Json withPath = Json::object({{"path", p.path}});
            withPath.update(entry);
            // Deepest first: renaming an object must not hide the ones below it from later entries.
            objects.insert(objects.begin(), std::move(withPath));
        }
        // Empty parts are dropped, so an unchanged instance is just its id and its prefab.
        if (!components.empty()) overrides["components"] = std::move(components);
        if (!objects.empty()) overrides["objects"] = std::move(objects);
        if (!overrides.empty()) j["overrides"] = std::move(overrides);
        return j;
    }

    // Writes the values that go into the document; RelativeFields makes its own writer for
    // comparisons.
    JsonWriter m_scene;
    std::unordered_map<const Object*, int> m_ids;
    // From each object below an instance's root to that root. The root itself is not a key here;
    // it is found in m_ids.
    std::unordered_map<const GameObject*, const GameObject*> m_insideOf;
    std::unordered_map<const GameObject*, Link> m_links;
    int m_next = 1;
    bool m_warned = false;
};

}  // namespace

// Each call starts a new Writer, so ids begin at 1 again and don't carry over from one save to the
// next.
std::string SceneSerializer::ToText(Scene* scene) {
    if (!scene) return "";
    Writer w;
    return JsonText::Pretty(w.SceneDoc(scene));
}

// With no scene this returns before the file is touched, so what is on disk stays. Otherwise the
// text is complete before writing begins.
bool SceneSerializer::Save(Scene* scene, const std::string& file) {
    if (!scene) {
        ENGINE_DEV_FAIL("SceneSerializer: null scene");
        Debug::LogError("SceneSerializer: no scene to save to '" + file + "'");
        return false;
    }
    return FileIO::WriteAtomic(file, ToText(scene));
}

std::string SceneSerializer::PrefabToText(GameObject* root) {
    if (!root) return "";
    Writer w;
    return JsonText::Pretty(w.PrefabDoc(root));
}

// As in Save, a null root leaves an existing file as it is.
bool SceneSerializer::SavePrefab(GameObject* root, const std::string& file) {
    if (!root) {
        ENGINE_DEV_FAIL("SceneSerializer: null object");
        Debug::LogError("SceneSerializer: no object to save to '" + file + "'");
        return false;
    }
    return FileIO::WriteAtomic(file, PrefabToText(root));
}

}  // namespace engine
