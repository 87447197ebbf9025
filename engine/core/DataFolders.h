#pragma once
// The two roots every file the game reads or writes lives under: the read-only assets folder
// shipped with the game, and the writable per-user folder (saves, preferences, ghost runs).
// Application (engine/platform) exposes them as dataPath() and persistentDataPath(); the core
// keeps them so that resources and scenes can be found without the platform layer.
#include <cstdint>
#include <string>

namespace engine {

class DataFolders {
public:
    // The assets folder; defaults to the source tree's assets (GT_SOURCE_ASSETS).
    static const std::string& assets();
    // The writable folder; defaults to $XDG_DATA_HOME/garbage-truck or ~/.local/share/garbage-truck.
    // Not created until something is written there.
    static const std::string& persistent();
    static void SetAssets(const std::string& path);
    static void SetPersistent(const std::string& path);
    // Bumped on every change of either folder, so that caches of their contents can notice.
    static uint32_t version();
};

}  // namespace engine
