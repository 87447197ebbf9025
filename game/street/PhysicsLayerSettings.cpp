/*
 * Names physics layers, then switches off collisions between the listed pairs; the names must come
 * first because the pairs may refer to them.
 */
#include "game/street/PhysicsLayerSettings.h"

#include "engine/core/Debug.h"
#include "engine/core/Reflect.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(PhysicsLayerSettings)

void PhysicsLayerSettings::Awake() {
    for (const auto& n : m_layerNames) LayerMask::SetLayerName(n.layer, n.name);
    for (const auto& p : m_ignoredPairs) {
        int a = LayerMask::NameToLayer(p.a);
        int b = LayerMask::NameToLayer(p.b);
        // An unknown name is logged and drops only its own pair; later pairs still apply.
        if (a < 0 || b < 0) {
            Debug::LogError("PhysicsLayerSettings: unknown layer in pair '" + p.a + "' / '" + p.b + "'");
            continue;
        }
        Physics::IgnoreLayerCollision(a, b, true);
    }
}
