#pragma once
// Game data by path, without extension, relative to a resources folder:
//
//   Resources::Load("Prefabs/Screens/StartScreen")      assets/Resources/Prefabs/Screens/StartScreen.prefab.json
//   Resources::LoadText("GhostData/Track_l1_g0")         .../GhostData/Track_l1_g0.bytes (or .json, .txt)
//
// Two folders are searched, the writable overlay first: <persistent data>/Resources (what the game
// writes at run time, such as ghost runs; see WriteFile) and then <assets>/Resources. A path that
// does not match exactly is also looked up ignoring case, as phones' resource stores do.
//
// Prefabs load once per world as templates: inactive objects kept out of every scene query, never
// woken; Instantiate makes live copies of them. Paths may not leave the folders ("..", absolute).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class GameObject;

class Resources {
public:
    // The prefab template at `path`, or nullptr (a warning in the log) when there is none.
    static GameObject* Load(const std::string& path);
    // As Load, but nothing is logged: nullptr comes with the reason, for callers that report it
    // in their own words (the scene loader names the file and JSON path).
    static GameObject* TryLoad(const std::string& path, std::string& why);
    // The template itself (T = GameObject) or the component T on its root.
    template <class T>
    static T* Load(const std::string& path);

    // A data file's contents (.json, .txt, .bytes, .csv); nothing when there is none. Cached
    // until the file changes on disk.
    static std::optional<std::string> LoadText(const std::string& path);
    static std::optional<std::vector<uint8_t>> LoadBytes(const std::string& path);
    // Whether a data file or a prefab exists at `path`.
    static bool Exists(const std::string& path);

    // Writes `relativeFile` (with its extension, e.g. "GhostData/Track_l1_g0.bytes") into the
    // writable overlay, atomically, creating folders; it then loads by its path without extension.
    static bool WriteFile(const std::string& relativeFile, std::string_view contents);
    // <assets>/Resources and <persistent data>/Resources.
    static std::string assetsRoot();
    static std::string overlayRoot();
    // The file `path` stands for, trying each extension in order (overlay first); "" when none.
    static std::string ResolveFile(const std::string& path, const std::vector<std::string>& extensions);

    // The resource path of a loaded prefab template's root, or "" when `object` is not one.
    static std::string PathOf(const GameObject* object);
    // The prefab a scene object was made from by a scene file's prefab instance ("" when none).
    static std::string InstanceOf(const GameObject* object);
    static void RecordInstance(const GameObject* root, const std::string& prefabPath);
    // True for every object of a loaded template tree.
    static bool IsTemplate(const GameObject* object);
    // Forgets cached texts and the current world's templates (live copies are not affected).
    static void UnloadUnusedAssets();
};

template <class T>
T* Resources::Load(const std::string& path) {
    GameObject* root = Load(path);
    if constexpr (std::is_same_v<T, GameObject>) {
        return root;
    } else {
        return root ? static_cast<T*>(detail::FindComponent(root, &detail::MatchComponent<T>)) : nullptr;
    }
}

}  // namespace engine
