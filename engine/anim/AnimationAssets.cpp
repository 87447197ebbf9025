/*
 * Turns asset paths into file names, reads JSON files, and shares loaded clips and controllers
 * through one store for the whole process. The cache never loads by itself: a lookup that misses
 * gives null, and the loaded asset is then stored under the same file string.
 */
#include "engine/anim/AnimationAssets.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_map>

#include "engine/core/AssetFiles.h"
#include "engine/core/DataFolders.h"
#include "engine/core/JsonLimits.h"

namespace engine {

namespace {

struct Store {
    std::string root;     // set by SetRoot; "" = follow the assets folder
    std::string derived;  // <assets>/Resources, refreshed on each call
    std::unordered_map<std::string, std::shared_ptr<AnimationClip>> clips;
    std::unordered_map<std::string, std::shared_ptr<AnimatorController>> controllers;
};

// A local static is built on first use, so the store is ready even for calls made during static
// initialization.
Store& GetStore() {
    static Store store;
    return store;
}

}  // namespace

// The reference points into the store, and a derived root is rewritten by the next call, so copy
// it to keep it.
const std::string& AnimationAssets::root() {
    Store& s = GetStore();
    if (!s.root.empty()) return s.root;
    s.derived = DataFolders::assets() + "/Resources";
    return s.derived;
}

// Assets already cached stay cached under their old file strings.
void AnimationAssets::SetRoot(std::string root) { GetStore().root = std::move(root); }

std::string AnimationAssets::Resolve(const std::string& path, const char* extension) {
    namespace fs = std::filesystem;
    fs::path base = fs::path(path).is_absolute() ? fs::path(path) : fs::path(root()) / path;
    // An existing file wins over the appended extension, and a name that already ends in it never
    // gets it twice. Normalizing gives different spellings one result: under root "/a", "x/../Run"
    // with ".json" becomes "/a/Run.json" when "/a/Run" does not exist.
    if (AssetFiles::Exists(base.string()) || base.string().ends_with(extension))
        return base.lexically_normal().string();
    return (base.lexically_normal().string() + extension);
}

bool AnimationAssets::ReadJson(const std::string& file, nlohmann::json& out, std::string& error) {
    std::optional<std::string> text = AssetFiles::Read(file);
    if (!text) {
        error = "'" + file + "': cannot be opened";
        return false;
    }
    std::string why;
    // Depth is checked on the raw text, so a document nested too deeply is rejected before the
    // parser builds it.
    if (!engine::JsonLimits::CheckDepth(*text, why)) {
        error = "'" + file + "': " + why;
        return false;
    }
    try {
        // A failed parse throws before the assignment, so `out` keeps its earlier value.
        out = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& e) {
        error = "'" + file + "': " + e.what();
        return false;
    }
    return true;
}

std::shared_ptr<AnimationClip> AnimationAssets::CachedClip(const std::string& file) {
    auto& m = GetStore().clips;
    auto it = m.find(file);
    return it == m.end() ? nullptr : it->second;
}

void AnimationAssets::CacheClip(const std::string& file, std::shared_ptr<AnimationClip> clip) {
    GetStore().clips[file] = std::move(clip);
}

std::shared_ptr<AnimatorController> AnimationAssets::CachedController(const std::string& file) {
    auto& m = GetStore().controllers;
    auto it = m.find(file);
    return it == m.end() ? nullptr : it->second;
}

void AnimationAssets::CacheController(const std::string& file, std::shared_ptr<AnimatorController> controller) {
    GetStore().controllers[file] = std::move(controller);
}

void AnimationAssets::ClearCache() {
    GetStore().clips.clear();
    GetStore().controllers.clear();
}

}  // namespace engine
