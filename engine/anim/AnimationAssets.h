#pragma once
// Where clip and controller files are found, and the cache that shares them between animators.
// Paths are absolute or relative to the root (<assets>/Resources, following the assets folder of
// DataFolders / Application::dataPath, unless SetRoot points it elsewhere), with or without their
// extension.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {

class AnimationClip;
class AnimatorController;

class AnimationAssets {
public:
    static const std::string& root();
    // "" goes back to following the assets folder.
    static void SetRoot(std::string root);

    // The file a path names: `path` itself when it exists (absolute or under the root), else with
    // `extension` appended. Returns the last candidate when none exists, for the error message.
    static std::string Resolve(const std::string& path, const char* extension);
    // Reads and parses a JSON file; false with a message ("file: reason") when it cannot.
    static bool ReadJson(const std::string& file, nlohmann::json& out, std::string& error);

    static std::shared_ptr<AnimationClip> CachedClip(const std::string& file);
    static void CacheClip(const std::string& file, std::shared_ptr<AnimationClip> clip);
    static std::shared_ptr<AnimatorController> CachedController(const std::string& file);
    static void CacheController(const std::string& file, std::shared_ptr<AnimatorController> controller);
    // Forgets every loaded asset (animators keep the ones they hold).
    static void ClearCache();
};

}  // namespace engine
