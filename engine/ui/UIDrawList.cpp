/*
 * Collects quads into one vertex and index buffer, split into commands wherever the texture, its
 * kind or the clip changes, and keeps the images those commands refer to by id. Ids start at 1 and
 * are not reused, which leaves 0 free for the built-in white texture.
 */
#include "engine/ui/UIDrawList.h"

#include <memory>
#include <unordered_map>

namespace engine {

void UIDrawList::AddQuad(const Vector2 (&p)[4], const Vector2 (&uv)[4], Color color, int texture, bool alphaTexture,
                         const Rect* clipRect) {
    bool clip = clipRect != nullptr;
    // Only the last command is compared, because joining an earlier one would change the drawing
    // order. Quads with textures 3, 3, 5, 3 therefore give three commands. The clip rectangle
    // matters only when clipping is on.
    if (commands.empty() || commands.back().texture != texture || commands.back().clip != clip ||
        commands.back().alphaTexture != alphaTexture || (clip && !(commands.back().clipRect == *clipRect))) {
        UIDrawCommand c;
        c.texture = texture;
        c.firstIndex = static_cast<uint32_t>(indices.size());
        c.clip = clip;
        if (clip) c.clipRect = *clipRect;
        c.alphaTexture = alphaTexture;
        commands.push_back(c);
    }
    // Indices count from the start of the whole list: the second quad has base 4 and adds 4, 5, 6
    // and 4, 6, 7.
    uint32_t base = static_cast<uint32_t>(vertices.size());
    for (int i = 0; i < 4; ++i) vertices.push_back({p[i], uv[i], color});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
    commands.back().indexCount += 6;
}

namespace {
struct Store {
    int next = 1;
    std::unordered_map<int, std::unique_ptr<UITexture>> textures;
};
// Never destroyed: sprites held by other function-local caches (video clips) release
// their textures while statics are torn down, possibly after this store would have been.
Store& S() {
    static Store* s = new Store;
    return *s;
}
}  // namespace

int UITextureStore::Create(int w, int h, std::vector<uint8_t> rgba) {
    auto t = std::make_unique<UITexture>();
    t->id = S().next++;
    t->width = w;
    t->height = h;
    t->rgba = std::move(rgba);
    t->version = 1;
    // Copied out first, since t is empty after the move below.
    int id = t->id;
    S().textures[id] = std::move(t);
    return id;
}

void UITextureStore::Update(int id, int w, int h, std::vector<uint8_t> rgba) {
    auto it = S().textures.find(id);
    if (it == S().textures.end()) return;
    it->second->width = w;
    it->second->height = h;
    it->second->rgba = std::move(rgba);
    ++it->second->version;
}

UITexture* UITextureStore::Get(int id) {
    auto it = S().textures.find(id);
    return it == S().textures.end() ? nullptr : it->second.get();
}

void UITextureStore::Release(int id) { S().textures.erase(id); }

const std::vector<UITexture*> UITextureStore::All() {
    std::vector<UITexture*> out;
    for (auto& [id, t] : S().textures) out.push_back(t.get());
    return out;
}

}  // namespace engine
