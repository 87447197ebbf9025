/*
 * Routes asset reads, existence checks and folder listings through one replaceable table of
 * function pointers, which starts out with the plain file-system functions.
 */
#include "engine/core/AssetFiles.h"

#include <dirent.h>

#include "engine/core/FileIO.h"

namespace engine {

namespace {

AssetFiles::Backend& Current() {
    // Built on first use, so SetBackend can run during static initialisation of another file.
    static AssetFiles::Backend b{&FileIO::ReadAll, &FileIO::IsFile, &AssetFiles::ListFolder};
    return b;
}

}  // namespace

std::optional<std::string> AssetFiles::Read(const std::string& path) { return Current().read(path); }

bool AssetFiles::Exists(const std::string& path) { return Current().exists(path); }

std::vector<std::string> AssetFiles::List(const std::string& folder) { return Current().list(folder); }

std::vector<std::string> AssetFiles::ListFolder(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return names;
    while (dirent* e = ::readdir(dir)) {
        std::string n = e->d_name;
        // Names keep readdir's order, which is unspecified, so callers needing a stable order must
        // sort.
        if (n != "." && n != "..") names.push_back(std::move(n));
    }
    ::closedir(dir);
    return names;
}

void AssetFiles::SetBackend(const Backend& backend) {
    // Each null member falls back separately, so the forwarding calls need no null check.
    Current().read = backend.read ? backend.read : &FileIO::ReadAll;
    Current().exists = backend.exists ? backend.exists : &FileIO::IsFile;
    Current().list = backend.list ? backend.list : &AssetFiles::ListFolder;
}

const AssetFiles::Backend& AssetFiles::backend() { return Current(); }

}  // namespace engine
