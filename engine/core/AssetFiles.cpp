#include "engine/core/AssetFiles.h"

#include "engine/core/FileIO.h"

namespace engine {

namespace {

AssetFiles::Backend& Current() {
    static AssetFiles::Backend b{&FileIO::ReadAll, &FileIO::IsFile};
    return b;
}

}  // namespace

std::optional<std::string> AssetFiles::Read(const std::string& path) { return Current().read(path); }

bool AssetFiles::Exists(const std::string& path) { return Current().exists(path); }

void AssetFiles::SetBackend(const Backend& backend) {
    Current().read = backend.read ? backend.read : &FileIO::ReadAll;
    Current().exists = backend.exists ? backend.exists : &FileIO::IsFile;
}

const AssetFiles::Backend& AssetFiles::backend() { return Current(); }

}  // namespace engine
