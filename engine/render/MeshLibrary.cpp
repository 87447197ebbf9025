/*
 * Finds or makes meshes by name and shares them through one cache. Get tries the cache, then the
 * primitive names, then a model file, so a primitive's name wins over a file called the same.
 */
#include "engine/render/MeshLibrary.h"

#include <filesystem>
#include <unordered_map>

#include "engine/core/AssetFiles.h"
#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/render/ModelLoader.h"

namespace engine {

namespace {

std::unordered_map<std::string, std::shared_ptr<Mesh>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<Mesh>> cache;
    return cache;
}

std::string ResolveModelPath(const std::string& path) {
    namespace fs = std::filesystem;
    std::vector<fs::path> candidates;
    fs::path p(path);
    if (p.is_absolute()) {
        candidates.push_back(p);
    } else {
        fs::path root = fs::path(Application::dataPath()) / "Resources";
        candidates.push_back(root / p);
    }
    // Loops over a copy because push_back may reallocate candidates. "rock" is tried as
    // Resources/rock, then as Resources/rock.obj.
    for (const fs::path& c : std::vector<fs::path>(candidates)) {
        if (!c.has_extension()) candidates.push_back(fs::path(c.string() + ".obj"));
    }
    for (const fs::path& c : candidates)
        if (AssetFiles::Exists(c.string())) return c.string();
    return {};
}

}  // namespace

std::shared_ptr<Mesh> MeshLibrary::Primitive(PrimitiveType type) { return Get(PrimitiveMesh::Name(type)); }

std::shared_ptr<Mesh> MeshLibrary::Get(const std::string& nameOrPath) {
    if (nameOrPath.empty()) return nullptr;
    auto& cache = Cache();
    if (auto it = cache.find(nameOrPath); it != cache.end()) return it->second;
    std::shared_ptr<Mesh> mesh;
    PrimitiveType type;
    if (PrimitiveMesh::FromName(nameOrPath, type)) {
        mesh = PrimitiveMesh::Create(type);
    } else {
        std::string file = ResolveModelPath(nameOrPath);
        if (file.empty())
            Debug::LogError("Mesh '" + nameOrPath + "' is neither a primitive nor a model file");
        else
            mesh = ModelLoader::LoadObjFile(file);
    }
    // A null result is cached too, so a missing model is searched for and logged once until Clear.
    // The key is the string as given: "rock" and "rock.obj" become separate entries.
    cache[nameOrPath] = mesh;
    return mesh;
}

void MeshLibrary::Clear() { Cache().clear(); }

}  // namespace engine
