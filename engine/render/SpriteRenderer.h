#pragma once
// A flat coloured rectangle in the XY plane of its transform, seen from both sides, unlit.
#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector2.h"
#include "engine/render/Renderer.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer();

    Color color() const { return m_spriteColor; }
    void SetColor(Color c) { m_spriteColor = c; }
    Vector2 size() const { return m_size; }
    void SetSize(Vector2 s) { m_size = s; }
    bool flipX() const { return m_flipX; }
    void SetFlipX(bool v) { m_flipX = v; }
    bool flipY() const { return m_flipY; }
    void SetFlipY(bool v) { m_flipY = v; }

    // Animation clips colour the sprite, not its material.
    void SetAnimatedColor(Color c) override { m_spriteColor = c; }
    Color GetAnimatedColor() const override { return m_spriteColor; }

    Bounds bounds() const override;
    void Collect(RenderQueue& queue) override;

    template <class V>
    void Reflect(V& v) {
        Renderer::Reflect(v);
        v.Field("m_spriteColor", m_spriteColor);
        v.Field("m_size", m_size);
        v.Field("m_flipX", m_flipX);
        v.Field("m_flipY", m_flipY);
    }

private:
    Matrix4x4 Model() const;

    Color m_spriteColor = Color::white();  // multiplied with the material colour
    Vector2 m_size{1.0f, 1.0f};            // width and height in local units
    bool m_flipX = false;                  // mirrored left to right
    bool m_flipY = false;                  // mirrored top to bottom
};

}  // namespace engine
