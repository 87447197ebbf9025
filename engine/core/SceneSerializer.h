#pragma once
// Writes live objects back to the scene and prefab file format (docs/SCENES.md), so that loading
// what was saved gives the same objects, components and fields. Objects made from a prefab by a
// scene file are written as prefab instances with their differences from the prefab, as long as
// their shape (children and components) still matches it; otherwise they are written out whole.
#include <string>

namespace engine {

class GameObject;
class Scene;

class SceneSerializer {
public:
    static std::string ToText(Scene* scene);
    static bool Save(Scene* scene, const std::string& file);
    // A prefab file ({"root": ...}) of `root` and everything below it.
    static std::string PrefabToText(GameObject* root);
    static bool SavePrefab(GameObject* root, const std::string& file);
};

}  // namespace engine
