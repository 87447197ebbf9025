#pragma once
// Paints the truck in the equipped colour of the cosmetic catalogue ("truck" looks): every part
// authored in the body colour takes the paint, every part in the shade colour a darker paint.
// The colours per look are authored on the truck (m_paints); a look without one keeps the body's.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"

namespace engine {
class Renderer;
}

class TruckPaint : public engine::Behaviour {
public:
    struct Paint {
        std::string clientID;  // the cosmetic's id
        engine::Color color;   // its body colour
        template <class V>
        void Reflect(V& v) {
            v.Field("clientID", clientID);
            v.Field("color", color);
        }
    };

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Paints the look with this id (the authored body colour for an unknown id).
    void Apply(const std::string& clientID);
    const std::string& applied() const { return m_applied; }
    // The body's colour now.
    engine::Color bodyColor() const { return m_applied.empty() ? m_bodyColor : m_paint; }

    template <class V>
    void Reflect(V& v) {
        engine::Behaviour::Reflect(v);
        v.Field("m_bodyColor", m_bodyColor);
        v.Field("m_shadeColor", m_shadeColor);
        v.Field("m_shadeFactor", m_shadeFactor);
        v.Field("m_paints", m_paints);
    }

private:
    void OnEquipped(const std::string& clientID);

    engine::Color m_bodyColor;                                   // the authored colour of the painted parts
    engine::Color m_shadeColor;                                  // the authored colour of the shaded parts
    float m_shadeFactor = 0.82f;                                 // shade = paint times this
    std::vector<Paint> m_paints;                                 // one colour per look
    std::vector<engine::Ref<engine::Renderer>> m_body, m_shade;  // found at Awake
    std::string m_applied;                                       // the look painted last
    engine::Color m_paint;                                       // its body colour
};
