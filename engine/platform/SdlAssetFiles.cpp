#include "engine/platform/SdlAssetFiles.h"

#include <SDL.h>

#include <cstring>

#include "engine/core/AssetFiles.h"
#include "engine/core/Debug.h"
#include "engine/core/FileIO.h"

namespace engine {

namespace {

bool IsAndroidAsset(const std::string& path) { return path.rfind(SdlAssetFiles::kAndroidAssetsRoot, 0) == 0; }

SDL_RWops* Open(const std::string& path) { return SDL_RWFromFile(SdlAssetFiles::StreamName(path).c_str(), "rb"); }

// Once the platform library is loaded, every bundled file is read through SDL.
struct Installer {
    Installer() { AssetFiles::SetBackend({&SdlAssetFiles::Read, &SdlAssetFiles::Exists}); }
} g_installer;

}  // namespace

std::string SdlAssetFiles::StreamName(const std::string& path) {
    if (!IsAndroidAsset(path)) return path;
    std::string name = path.substr(std::strlen(kAndroidAssetsRoot));
    while (!name.empty() && name.front() == '/') name.erase(name.begin());
    return name;
}

std::optional<std::string> SdlAssetFiles::Read(const std::string& path) {
    // A folder opens as a stream on some systems and then fails to read: refuse it as missing.
    if (!IsAndroidAsset(path) && !FileIO::IsFile(path)) return std::nullopt;
    SDL_RWops* stream = Open(path);
    if (!stream) {
        if (!IsAndroidAsset(path)) Debug::LogError("Cannot read '" + path + "': " + SDL_GetError());
        return std::nullopt;
    }
    return ReadStream(stream, path);
}

bool SdlAssetFiles::Exists(const std::string& path) {
    if (!IsAndroidAsset(path)) return FileIO::IsFile(path);
    SDL_RWops* stream = Open(path);
    if (!stream) return false;
    SDL_RWclose(stream);
    return true;
}

std::optional<std::string> SdlAssetFiles::ReadStream(SDL_RWops* stream, const std::string& name) {
    if (!stream) return std::nullopt;
    Sint64 size = SDL_RWsize(stream);
    std::string out;
    if (size > 0) out.reserve(static_cast<size_t>(size));
    char buf[65536];
    while (true) {
        size_t n = SDL_RWread(stream, buf, 1, sizeof buf);
        if (n == 0) break;
        out.append(buf, n);
    }
    SDL_RWclose(stream);
    if (size >= 0 && static_cast<Sint64>(out.size()) != size) {
        Debug::LogError("Cannot read '" + name + "': it ended after " + std::to_string(out.size()) + " of " +
                        std::to_string(size) + " bytes");
        return std::nullopt;
    }
    return out;
}

}  // namespace engine
