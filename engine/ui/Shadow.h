#pragma once
// Draws a copy of its graphic's geometry behind it, offset and in the effect colour.
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/ui/IMeshModifier.h"

namespace engine {

class Shadow : public Behaviour, public IMeshModifier {
public:
    Color effectColor() const { return m_effectColor; }
    void SetEffectColor(Color c) { m_effectColor = c; }
    Vector2 effectDistance() const { return m_effectDistance; }
    void SetEffectDistance(Vector2 d) { m_effectDistance = d; }
    bool useGraphicAlpha() const { return m_useGraphicAlpha; }
    void SetUseGraphicAlpha(bool v) { m_useGraphicAlpha = v; }

    void ModifyMesh(UIMesh& mesh) override;
    bool modifierActive() override { return isActiveAndEnabled(); }

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v.Field("m_effectColor", m_effectColor);
        v.Field("m_effectDistance", m_effectDistance);
        v.Field("m_useGraphicAlpha", m_useGraphicAlpha);
    }

protected:
    // Prepends copies of the original quads at each offset.
    void AddCopies(UIMesh& mesh, const Vector2* offsets, int count) const;

    Color m_effectColor{0, 0, 0, 0.5f};  // colour of the copies; its alpha is multiplied by the graphic's
    Vector2 m_effectDistance{1, -1};     // offset of the copy, local units
    bool m_useGraphicAlpha = true;       // copies fade with the graphic's vertex alpha
};

}  // namespace engine
