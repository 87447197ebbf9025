/*
 * Recolours the truck by sorting its renderers once and painting the sorted lists afterwards.
 * Awake fills m_body and m_shade by comparing material colours with the authored ones, so it has
 * to run before Apply changes them. Start paints the look already equipped, and the
 * CosmeticEquipped event brings later changes while the component is enabled.
 */
#include "game/street/TruckPaint.h"

#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "kit/economy/CosmeticManager.h"
#include "kit/economy/UnlockManager.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(TruckPaint)

namespace {
bool Same(Color a, Color b) {
    // The tolerance is just over 1/255 (about 0.0039), so colours one 8-bit step apart still
    // match. Alpha is not compared.
    return std::fabs(a.r - b.r) < 0.004f && std::fabs(a.g - b.g) < 0.004f && std::fabs(a.b - b.b) < 0.004f;
}
}  // namespace

void TruckPaint::Awake() {
    m_body.clear();
    m_shade.clear();
    for (Renderer* r : GetComponentsInChildren<Renderer>(true)) {
        // A renderer without a material counts as white. Parts matching neither authored colour
        // join no list and keep their look.
        Color c = r->sharedMaterial() ? r->sharedMaterial()->color() : Color::white();
        if (Same(c, m_bodyColor))
            m_body.emplace_back(r);
        else if (Same(c, m_shadeColor))
            m_shade.emplace_back(r);
    }
}

void TruckPaint::Start() {
    // Without the economy in the scene the truck keeps its authored colours.
    if (VTGameplay::CosmeticManager::Exist())
        Apply(VTGameplay::CosmeticManager::Instance()->GetClientIDOfCurrentCosmetic());
}

void TruckPaint::OnEnable() { VTGameplay::UnlockManager::CosmeticEquipped.Add(this, &TruckPaint::OnEquipped); }

void TruckPaint::OnDisable() { VTGameplay::UnlockManager::CosmeticEquipped.Remove(this, &TruckPaint::OnEquipped); }

void TruckPaint::OnEquipped(const std::string& clientID) { Apply(clientID); }

void TruckPaint::Apply(const std::string& clientID) {
    Color paint = m_bodyColor, shade = m_shadeColor;
    for (const Paint& p : m_paints) {
        if (p.clientID != clientID) continue;
        paint = p.color;
        // Darkens the three colour channels and keeps alpha: a red of 0.5 with the factor 0.82
        // becomes 0.41. The loop runs on, so of two entries with the same id the later one wins.
        shade = Color(p.color.r * m_shadeFactor, p.color.g * m_shadeFactor, p.color.b * m_shadeFactor, p.color.a);
    }
    for (auto& r : m_body)
        if (r) r->material()->SetColor(paint);
    for (auto& r : m_shade)
        if (r) r->material()->SetColor(shade);
    m_applied = clientID;
    m_paint = paint;
}
