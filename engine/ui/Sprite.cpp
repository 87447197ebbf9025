/*
 * Turns image files or raw pixels into sprites that can be shared by path. Load checks the cache,
 * resolves the path to a file, decodes it and passes the pixels to Create, which uploads them. The
 * cache holds weak references, so a sprite lasts as long as its users hold it, and its destructor
 * then releases the texture.
 */
#include "engine/ui/Sprite.h"

#include <stb_image.h>

#include <cstring>
#include <filesystem>
#include <unordered_map>

#include "engine/core/AssetFiles.h"
#include "engine/core/DataFolders.h"
#include "engine/core/Debug.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

namespace {
struct Cache {
    // Set by SetResourceRoot; empty means the assets folder's Resources.
    std::string root;
    // Storage for the default folder, so resourceRoot can return a reference to it.
    std::string derived;
    std::unordered_map<std::string, std::weak_ptr<Sprite>> byPath;
};
Cache& C() {
    static Cache c;
    return c;
}

// Resource paths are relative and carry no extension; an explicit file path also works.
std::string Resolve(const std::string& path) {
    namespace fs = std::filesystem;
    std::vector<std::string> candidates;
    if (fs::path(path).is_absolute()) {
        candidates.push_back(path);
    } else {
        std::string base = Sprite::resourceRoot() + "/" + path;
        // Tried in order: "Sprites/Button" under the root as it stands, then with .png, .jpg and
        // .tga, and last the path as given.
        candidates = {base, base + ".png", base + ".jpg", base + ".tga", path};
    }
    for (auto& c : candidates)
        if (AssetFiles::Exists(c)) return c;
    return {};
}
}  // namespace

void Sprite::SetResourceRoot(const std::string& folder) {
    C().root = folder;
    // The same relative path may name another file under the new root.
    C().byPath.clear();
}

const std::string& Sprite::resourceRoot() {
    if (!C().root.empty()) return C().root;
    C().derived = DataFolders::assets() + "/Resources";
    return C().derived;
}

void Sprite::ClearCache() { C().byPath.clear(); }

Sprite::~Sprite() {
    if (m_texture) UITextureStore::Release(m_texture);
}

std::shared_ptr<Sprite> Sprite::Create(int w, int h, const std::vector<uint8_t>& rgba, const std::string& name) {
    // Widening w first makes the product a size_t rather than an int; a 2x2 image needs 16 bytes,
    // and extra bytes are ignored.
    if (w <= 0 || h <= 0 || rgba.size() < static_cast<size_t>(w) * h * 4) {
        Debug::LogError("Sprite '" + name + "': pixel data does not match its size");
        return nullptr;
    }
    // The texture store keeps rows bottom-up.
    std::vector<uint8_t> flipped(static_cast<size_t>(w) * h * 4);
    size_t row = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y) std::memcpy(&flipped[(h - 1 - y) * row], &rgba[y * row], row);
    auto s = std::make_shared<Sprite>();
    s->m_texture = UITextureStore::Create(w, h, std::move(flipped));
    s->m_width = w;
    s->m_height = h;
    s->m_name = name;
    // A named sprite made in code can be found by its name while it lives (copies of an image
    // carry only the name).
    if (!name.empty() && !C().byPath.count(name)) C().byPath[name] = s;
    return s;
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& path) {
    if (path.empty()) return nullptr;
    auto& cache = C().byPath;
    // An expired entry fails to lock and falls through to a fresh load.
    if (auto it = cache.find(path); it != cache.end())
        if (auto s = it->second.lock()) return s;
    std::string file = Resolve(path);
    if (file.empty()) {
        Debug::LogError("Sprite not found: '" + path + "'");
        return nullptr;
    }
    int w = 0, h = 0, n = 0;
    std::optional<std::string> bytes = AssetFiles::Read(file);
    // The final 4 asks for RGBA whatever the file holds; n receives the file's own channel count.
    unsigned char* data = bytes ? stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()),
                                                        static_cast<int>(bytes->size()), &w, &h, &n, 4)
                                : nullptr;
    if (!data) {
        Debug::LogError("Sprite '" + file + "' is not a readable image: " + std::string(stbi_failure_reason()));
        return nullptr;
    }
    std::vector<uint8_t> pixels(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    auto s = Create(w, h, pixels, path);
    // Create leaves an existing entry alone, so an expired one is replaced here.
    if (s) C().byPath[path] = s;
    return s;
}

}  // namespace engine
