#pragma once
// Builds game objects from scene and prefab files (format: docs/SCENES.md). A broken file loads
// what it can: every problem logs one error naming the file and the JSON path, and the object,
// component or field concerned is left out. Every object and reference of a file exists before
// the first Awake of any of them runs.
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Scene;
class Transform;

class SceneLoader {
public:
    // Adds the objects of a scene file to `scene`. False (and an error) when the file cannot be
    // read or is not JSON (a number beyond a double, nesting deeper than JsonLimits::kMaxDepth);
    // then nothing is added.
    static bool LoadFile(const std::string& file, Scene* scene);
    // The same from text; `source` names it in messages.
    static bool LoadText(std::string_view text, const std::string& source, Scene* scene);
    // Builds a prefab file's tree under `container` (which keeps it asleep). nullptr on failure.
    static GameObject* LoadPrefab(const std::string& file, Transform* container);
};

}  // namespace engine
