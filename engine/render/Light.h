#pragma once
// A directional light (the sun): it shines along its transform's +Z. The first enabled light is
// the one the renderer uses, with its ambient colour and its shadow map.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace engine {

class Light : public Behaviour {
public:
    enum class LightType { Directional = 1 };
    enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

    LightType type() const { return LightType::Directional; }
    Color color() const { return m_color; }
    void SetColor(Color c) { m_color = c; }
    float intensity() const { return m_intensity; }
    void SetIntensity(float i) { m_intensity = Mathf::Max(0.0f, i); }
    Color ambientColor() const { return m_ambientColor; }
    void SetAmbientColor(Color c) { m_ambientColor = c; }
    LightShadows shadows() const { return m_shadows; }
    void SetShadows(LightShadows s) { m_shadows = s; }
    float shadowStrength() const { return m_shadowStrength; }
    void SetShadowStrength(float s) { m_shadowStrength = Mathf::Clamp01(s); }
    float shadowBias() const { return m_shadowBias; }
    void SetShadowBias(float b) { m_shadowBias = Mathf::Max(0.0f, b); }

    // The light the renderer uses: the first enabled one; null when there is none.
    static Light* main();

    void OnEnable() override;
    void OnDisable() override;
    ~Light() override;

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v.Field("m_color", m_color);
        v.Field("m_intensity", m_intensity);
        v.Field("m_ambientColor", m_ambientColor);
        v.Field("m_shadows", m_shadows);
        v.Field("m_shadowStrength", m_shadowStrength);
        v.Field("m_shadowBias", m_shadowBias);
    }

private:
    void Unregister();

    Color m_color = Color::white();                   // light colour
    float m_intensity = 1.0f;                         // multiplier of the colour, >= 0
    Color m_ambientColor{0.38f, 0.40f, 0.45f, 1.0f};  // light that reaches every surface, shadowed or not
    LightShadows m_shadows = LightShadows::Soft;      // Hard: one sample; Soft: filtered edges
    float m_shadowStrength = 0.8f;                    // 0 no darkening .. 1 shadowed parts get ambient only
    float m_shadowBias = 0.05f;                       // world units the depth test is pushed back, against acne
    int m_registryIndex = -1;
};

}  // namespace engine
