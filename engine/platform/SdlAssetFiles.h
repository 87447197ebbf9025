#pragma once
// The back end of AssetFiles: a path of the file system is read as a file, and on Android a name
// relative to the package's assets is read from inside the APK through SDL_RWops. On Android
// the assets folder is kAndroidAssetsRoot, and the part of a path after it is the asset name.
// A package cannot list its assets, so the build packs kIndexName, every asset name on a line;
// with it, asset names are checked and listed (case-insensitive resource lookups) without opening
// anything. Installs itself when the platform library loads.
#include <optional>
#include <string>
#include <vector>

struct SDL_RWops;

namespace engine {

class SdlAssetFiles {
public:
    // DataFolders::assets() inside an Android package: not a folder, the marker of asset names.
    static constexpr const char* kAndroidAssetsRoot = "apk-assets:";
    // The asset listing every asset name, packed at the root of the package's assets.
    static constexpr const char* kIndexName = "AssetIndex.txt";

    static std::optional<std::string> Read(const std::string& path);
    static bool Exists(const std::string& path);
    static std::vector<std::string> List(const std::string& folder);

    // Reads a stream to its end and closes it. A stream that reports a size and ends before it (a
    // truncated or damaged file) is an error naming `name`: half a file is never handed on.
    static std::optional<std::string> ReadStream(SDL_RWops* stream, const std::string& name);

    // What SDL is asked to open for a path: the asset name under kAndroidAssetsRoot, else the path.
    static std::string StreamName(const std::string& path);
};

}  // namespace engine
