/*
 * Creates materials with ids from one atomic counter and keeps a cache of shared ones. Shared
 * returns the same object for an equal name, colour and shading, while CreateInstance makes a
 * separate object outside the cache.
 */
#include "engine/render/Material.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <tuple>

namespace engine {

namespace {
std::atomic<uint64_t> g_nextMaterialId{1};

using SharedKey = std::tuple<std::string, float, float, float, float, int>;
std::map<SharedKey, std::shared_ptr<Material>>& SharedCache() {
    static std::map<SharedKey, std::shared_ptr<Material>> cache;
    return cache;
}
}  // namespace

Material::Material(std::string name, Color color, Shading shading)
    : m_name(std::move(name)), m_color(color), m_shading(shading), m_id(g_nextMaterialId++) {}

std::shared_ptr<Material> Material::CreateInstance() const {
    std::string n = m_name;
    const std::string suffix = " (Instance)";
    // The suffix is added once only: a copy of "Stone (Instance)" keeps that name.
    if (n.size() < suffix.size() || n.compare(n.size() - suffix.size(), suffix.size(), suffix) != 0) n += suffix;
    return std::make_shared<Material>(n, m_color, m_shading);
}

std::shared_ptr<Material> Material::Shared(const std::string& name, Color color, Shading shading) {
    // Colour channels are compared exactly, so the slightest difference makes another material.
    SharedKey key{name, color.r, color.g, color.b, color.a, static_cast<int>(shading)};
    auto& cache = SharedCache();
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    auto m = std::make_shared<Material>(name, color, shading);
    cache.emplace(key, m);
    return m;
}

// Drops only the cache's references; materials still held elsewhere live on.
void Material::ClearShared() { SharedCache().clear(); }

}  // namespace engine
