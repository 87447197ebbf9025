#pragma once
// The one way to read a file shipped with the game: scenes, prefabs, texts, images, sounds,
// models, animations and fonts. On the desktop they are files under DataFolders::assets(); inside
// an Android package they are not files at all, so the platform layer installs a reader over SDL's
// streams (engine/platform/SdlAssetFiles), which opens either. Paths are the ones the loaders
// always built (DataFolders::assets() + "/Resources/..."), so call sites only swap their read.
#include <optional>
#include <string>

namespace engine {

class AssetFiles {
public:
    // What a back end answers for one path.
    struct Backend {
        // The whole file; nothing when it is missing (logs nothing) or unreadable (logs why).
        std::optional<std::string> (*read)(const std::string& path) = nullptr;
        bool (*exists)(const std::string& path) = nullptr;
    };

    static std::optional<std::string> Read(const std::string& path);
    static bool Exists(const std::string& path);

    // Replaces the back end (the platform layer does at load time); a null member keeps the plain
    // file-system one for that call.
    static void SetBackend(const Backend& backend);
    static const Backend& backend();
};

}  // namespace engine
