#pragma once
// An image for the UI: a texture in UITextureStore and its size in pixels. Sprites are loaded
// once per resource path ("Sprites/Button" finds assets/Resources/Sprites/Button.png) and shared.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"

namespace engine {

class Sprite {
public:
    // Loads (or returns the cached) sprite for a resource path; null with a logged error when the
    // file is missing or is not an image.
    static std::shared_ptr<Sprite> Load(const std::string& path);
    // A sprite from RGBA8 pixels (rows top-down, as image files store them).
    static std::shared_ptr<Sprite> Create(int width, int height, const std::vector<uint8_t>& rgbaTopDown,
                                          const std::string& name = "");
    // Folder that resource paths are relative to; default the source tree's assets/Resources.
    static void SetResourceRoot(const std::string& folder);
    static const std::string& resourceRoot();
    // Forgets cached sprites (their textures stay until released).
    static void ClearCache();

    ~Sprite();
    int texture() const { return m_texture; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    Vector2 size() const { return {static_cast<float>(m_width), static_cast<float>(m_height)}; }
    const std::string& name() const { return m_name; }

private:
    int m_texture = 0;  // UITextureStore id
    int m_width = 0;    // pixels
    int m_height = 0;   // pixels
    std::string m_name;
};

}  // namespace engine
