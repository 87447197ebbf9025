/*
 * Registers the name-forwarding event component so that scenes can hold it.
 */
#include "kit/tween/EventPropagator.h"

#include "engine/core/Reflect.h"

ENGINE_REGISTER_COMPONENT(VTCore::Utils::EventPropagator)
