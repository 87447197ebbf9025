#pragma once
// The one way to read a file shipped with the game: scenes, prefabs, texts, images, sounds,
// models, animations and fonts. On the desktop they are files under DataFolders::assets(); inside
// an Android package they are not files at all, so the platform layer installs a reader over SDL's
// streams (engine/platform/SdlAssetFiles), which opens either. Paths are the ones the loaders
// always built (DataFolders::assets() + "/Resources/..."), so call sites only swap their read.
#include <optional>
#include <string>
#include <vector>

namespace engine {

class AssetFiles {
public:
    // What a back end answers for one path.
    struct Backend {
        // The whole file; nothing when it is missing (logs nothing) or unreadable (logs why).
        std::optional<std::string> (*read)(const std::string& path) = nullptr;
        bool (*exists)(const std::string& path) = nullptr;
        // The names (files and folders) directly inside a folder; empty when there is none.
        std::vector<std::string> (*list)(const std::string& folder) = nullptr;
    };

    static std::optional<std::string> Read(const std::string& path);
    static bool Exists(const std::string& path);
    static std::vector<std::string> List(const std::string& folder);

    // The file system's listing, the default back end's.
    static std::vector<std::string> ListFolder(const std::string& folder);

    // Replaces the back end (the platform layer does at load time); a null member keeps the plain
    // file-system one for that call.
    static void SetBackend(const Backend& backend);
    static const Backend& backend();
};

}  // namespace engine
