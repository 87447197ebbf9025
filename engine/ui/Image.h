#pragma once
// A coloured, optionally textured rectangle. Filled images draw only part of themselves (health
// bars, radial timers): horizontally, vertically or as a sweep around a corner, an edge or the
// centre, from a chosen origin and direction.
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // fillOrigin values per method.
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    // The sprite by resource path ("" for none: plain white).
    const std::string& spritePath() const { return m_sprite; }
    void SetSprite(const std::string& path);
    void SetSprite(std::shared_ptr<Sprite> sprite);
    std::shared_ptr<Sprite> sprite();

    Type type() const { return m_type; }
    void SetType(Type t) { m_type = t; }
    FillMethod fillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod m) { m_fillMethod = m; }
    float fillAmount() const { return m_fillAmount; }
    void SetFillAmount(float v) { m_fillAmount = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
    bool fillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool v) { m_fillClockwise = v; }
    int fillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(int v) { m_fillOrigin = v; }
    bool preserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool v) { m_preserveAspect = v; }
    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();

    void PopulateMesh(UIMesh& mesh) override;

    float preferredWidth() override;
    float preferredHeight() override;
    bool layoutActive() override { return isActiveAndEnabled(); }

    template <class V>
    void Reflect(V& v) {
        Graphic::Reflect(v);
        v.Field("m_sprite", m_sprite);
        v.Field("m_type", m_type);
        v.Field("m_preserveAspect", m_preserveAspect);
        v.Field("m_fillMethod", m_fillMethod);
        v.Field("m_fillAmount", m_fillAmount);
        v.Field("m_fillClockwise", m_fillClockwise);
        v.Field("m_fillOrigin", m_fillOrigin);
    }

private:
    std::string m_sprite;                             // resource path of the sprite; "" = white
    Type m_type = Type::Simple;                       // Sliced and Tiled draw like Simple
    bool m_preserveAspect = false;                    // shrink to the sprite's aspect inside the rect
    FillMethod m_fillMethod = FillMethod::Radial360;  // Filled: how the fill grows
    float m_fillAmount = 1.0f;                        // Filled: 0..1 of the image shown
    bool m_fillClockwise = true;                      // Filled radial: sweep direction
    int m_fillOrigin = 0;                             // Filled: start side/corner, see the Origin enums

    std::shared_ptr<Sprite> m_loaded;  // sprite of m_loadedPath
    std::string m_loadedPath;          // path m_loaded was loaded for
    bool m_loadFailed = false;         // m_loadedPath failed once; don't retry every frame
};

}  // namespace engine
