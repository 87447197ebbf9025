#include "engine/platform/PrefFolder.h"

#include <SDL.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/Debug.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// A move across file systems is a copy then a removal; the copy must be whole before the removal.
bool MoveFile(const fs::path& from, const fs::path& to, std::error_code& ec) {
    fs::create_directories(to.parent_path(), ec);
    if (ec) return false;
    fs::rename(from, to, ec);
    if (!ec) return true;
    ec.clear();
    if (!fs::copy_file(from, to, fs::copy_options::none, ec)) return false;
    fs::remove(from, ec);
    // The copy is in place: a left-over original is only clutter, not a loss.
    ec.clear();
    return true;
}

}  // namespace

std::string PrefFolder::Path() {
#if defined(__ANDROID__)
    char* p = SDL_GetPrefPath("", kAppName);
    if (!p) return {};
    std::string path = p;
    SDL_free(p);
#else
    // SDL's rule for the desktop, without opening SDL (SdlLibrary): a headless run needs the
    // folder but neither a window nor sound.
    std::string path = XdgPath(kAppName);
    if (path.empty()) return {};
#endif
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string PrefFolder::XdgPath(const std::string& app) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string path;
    if (xdg && *xdg) {
        path = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) return {};
        path = home;
        path += path.back() == '/' ? ".local/share" : "/.local/share";
    }
    if (path.back() != '/') path += '/';
    path += app + "/";
    // Every missing folder on the way, private to the user (0700), as SDL makes them.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        std::string folder = path.substr(0, slash);
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
    }
    return path;
}

std::string PrefFolder::Adopt(const std::string& legacy) {
    std::string path = Path();
    if (path.empty()) return legacy;
    if (!legacy.empty()) {
        int moved = MoveFiles(legacy, path);
        if (moved > 0)
            Debug::Log("Moved " + std::to_string(moved) + " saved file(s) from '" + legacy + "' to '" + path + "'");
    }
    return path;
}

int PrefFolder::MoveFiles(const std::string& from, const std::string& to) {
    std::error_code ec;
    if (from.empty() || to.empty() || !fs::is_directory(from, ec)) return 0;
    if (fs::exists(to, ec) && fs::equivalent(from, to, ec)) return 0;
    // Listed first, moved after: moving while iterating would disturb the iteration.
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(from, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file(ec)) files.push_back(it->path());
    }
    int moved = 0;
    for (const fs::path& f : files) {
        fs::path target = fs::path(to) / fs::relative(f, from, ec);
        if (ec) continue;
        if (fs::exists(target, ec)) {
            Debug::LogWarning("Kept '" + f.string() + "': '" + target.string() + "' already exists");
            continue;
        }
        if (MoveFile(f, target, ec)) {
            ++moved;
        } else {
            Debug::LogWarning("Could not move '" + f.string() + "' to '" + target.string() + "': " + ec.message());
        }
    }
    return moved;
}

}  // namespace engine
