/*
 * Enabled lights sit in one list in the order they were enabled, so main() is its front; disabling
 * and destruction both unregister, the second time harmlessly because the slot is -1.
 */
#include "engine/render/Light.h"

#include "engine/core/Reflect.h"
#include "engine/render/EnabledList.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Light)

namespace {
EnabledList<Light>& Registry() {
    static EnabledList<Light> list;
    return list;
}
}  // namespace

Light::~Light() { Unregister(); }

void Light::OnEnable() { Registry().Add(this, m_registryIndex); }

void Light::OnDisable() { Unregister(); }

void Light::Unregister() { Registry().Remove(m_registryIndex); }

Light* Light::main() {
    const auto& r = Registry().items();
    return r.empty() ? nullptr : r.front();
}

}  // namespace engine
