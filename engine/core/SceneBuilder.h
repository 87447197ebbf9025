#pragma once
// One load of a scene or prefab document: creates its objects asleep (under inactive roots),
// records ids, reads component fields, then resolves references and wakes the roots in order.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/JsonReader.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Object;
class Scene;
class Transform;

class SceneBuilder {
public:
    explicit SceneBuilder(std::string source) : m_reader(std::move(source)) {}

    JsonReader& reader() { return m_reader; }
    // A top-level object (a scene root, or a prefab's root under `parent`); nullptr when skipped.
    GameObject* BuildRoot(const Json& object, Scene* scene, Transform* parent);
    // Resolves every reference, then activates the roots that are meant to be active.
    void Finish();

private:
    GameObject* BuildObject(const Json& j, Scene* scene, Transform* parent, bool isRoot);
    GameObject* BuildInstance(const Json& j, Scene* scene, Transform* parent, bool isRoot);
    void BuildComponent(const Json& j, GameObject* go);
    void ReadTransform(const Json& j, Transform* t);
    void ApplyOverrides(const Json& o, GameObject* root, bool& active);
    void ApplyObjectOverride(const Json& o, GameObject* root);
    void ApplyComponentOverride(const Json& o, GameObject* root);
    void ReadObjectFlags(const Json& j, GameObject* go, bool& active);
    void RegisterId(const Json& id, Object* object);
    Object* Resolve(const Json& spec, std::string& error);

    struct Root {
        Ref<GameObject> object;  // an earlier root's Awake may destroy it
        bool active;
    };
    JsonReader m_reader;
    std::unordered_map<std::string, Object*> m_ids;
    std::vector<Root> m_roots;
};

}  // namespace engine
