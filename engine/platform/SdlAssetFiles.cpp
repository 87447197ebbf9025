/*
 * Serves asset requests by path: an ordinary path goes to FileIO or AssetFiles::ListFolder, while
 * one starting with kAndroidAssetsRoot is cut down to an asset name and answered from SDL streams
 * or the package index. A static object registers the three entry functions as the AssetFiles back
 * end during static initialisation. Exists and List load the index when they first need it;
 * without one, Exists tries to open the asset and List returns nothing.
 */
#include "engine/platform/SdlAssetFiles.h"

#include <SDL.h>

#include <cstring>
#include <set>

#include "engine/core/AssetFiles.h"
#include "engine/core/DataFolders.h"
#include "engine/core/Debug.h"
#include "engine/core/FileIO.h"

namespace engine {

namespace {

bool IsAndroidAsset(const std::string& path) { return path.rfind(SdlAssetFiles::kAndroidAssetsRoot, 0) == 0; }

SDL_RWops* Open(const std::string& path) { return SDL_RWFromFile(SdlAssetFiles::StreamName(path).c_str(), "rb"); }

// Once the platform library is loaded, every bundled file is read through SDL.
struct Installer {
    Installer() { AssetFiles::SetBackend({&SdlAssetFiles::Read, &SdlAssetFiles::Exists, &SdlAssetFiles::List}); }
} g_installer;

// The package's asset names, read once per assets folder (DataFolders::version()).
struct Index {
    uint32_t version = 0;
    bool present = false;
    std::set<std::string> files;
};

const Index& PackageIndex() {
    static Index index;
    if (index.version == DataFolders::version()) return index;
    index = Index{};
    // Stored before the read, so a missing or damaged index is not tried again until the version
    // changes.
    index.version = DataFolders::version();
    SDL_RWops* stream = SDL_RWFromFile(SdlAssetFiles::kIndexName, "rb");
    std::optional<std::string> text = SdlAssetFiles::ReadStream(stream, SdlAssetFiles::kIndexName);
    if (!text) return index;
    index.present = true;
    size_t start = 0;
    while (start < text->size()) {
        size_t end = text->find('\n', start);
        if (end == std::string::npos) end = text->size();
        std::string line = text->substr(start, end - start);
        // Names from a file with CRLF line ends must match too: "a.png\r\n\r\nb.png" gives a.png
        // and b.png.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) index.files.insert(line);
        start = end + 1;
    }
    return index;
}

}  // namespace

std::string SdlAssetFiles::StreamName(const std::string& path) {
    if (!IsAndroidAsset(path)) return path;
    // "apk-assets:/ui/a.png" becomes "ui/a.png"; the loop below drops the slashes left at the
    // front.
    std::string name = path.substr(std::strlen(kAndroidAssetsRoot));
    while (!name.empty() && name.front() == '/') name.erase(name.begin());
    return name;
}

std::optional<std::string> SdlAssetFiles::Read(const std::string& path) {
    // A file of the file system is read as one, without SDL: on the desktop SDL is opened only for
    // a window or a sound device (SdlLibrary), and a folder must count as missing, not unreadable.
    if (!IsAndroidAsset(path)) return FileIO::IsFile(path) ? FileIO::ReadAll(path) : std::nullopt;
    return ReadStream(Open(path), path);
}

bool SdlAssetFiles::Exists(const std::string& path) {
    if (!IsAndroidAsset(path)) return FileIO::IsFile(path);
    const Index& index = PackageIndex();
    if (index.present) return index.files.count(StreamName(path)) > 0;
    SDL_RWops* stream = Open(path);
    if (!stream) return false;
    SDL_RWclose(stream);
    return true;
}

std::vector<std::string> SdlAssetFiles::List(const std::string& folder) {
    if (!IsAndroidAsset(folder)) return AssetFiles::ListFolder(folder);
    std::vector<std::string> names;
    std::string prefix = StreamName(folder);
    while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
    if (!prefix.empty()) prefix += '/';
    const Index& index = PackageIndex();
    // The set is sorted, so the names sharing the prefix stand together and the walk can stop at
    // the first that differs.
    for (auto it = index.files.lower_bound(prefix); it != index.files.end() && it->rfind(prefix, 0) == 0; ++it) {
        std::string rest = it->substr(prefix.size());
        std::string name = rest.substr(0, rest.find('/'));
        // Files of one sub-folder are neighbours, so comparing with the last name is enough:
        // ui/a.png, ui/hud/x.png and ui/hud/y.png list "ui" as a.png and hud.
        if (names.empty() || names.back() != name) names.push_back(name);
    }
    return names;
}

std::optional<std::string> SdlAssetFiles::ReadStream(SDL_RWops* stream, const std::string& name) {
    if (!stream) return std::nullopt;
    Sint64 size = SDL_RWsize(stream);
    std::string out;
    if (size > 0) out.reserve(static_cast<size_t>(size));
    char buf[65536];
    while (true) {
        size_t n = SDL_RWread(stream, buf, 1, sizeof buf);
        // SDL returns 0 both at the end and on an error; only the size check after the loop tells
        // them apart.
        if (n == 0) break;
        out.append(buf, n);
    }
    SDL_RWclose(stream);
    // A negative size means the length is unknown, and then whatever was read is returned.
    if (size >= 0 && static_cast<Sint64>(out.size()) != size) {
        Debug::LogError("Cannot read '" + name + "': it ended after " + std::to_string(out.size()) + " of " +
                        std::to_string(size) + " bytes");
        return std::nullopt;
    }
    return out;
}

}  // namespace engine
