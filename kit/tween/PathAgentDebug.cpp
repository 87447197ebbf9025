/*
 * Registers a component that holds reflected drawing settings and overrides no callbacks.
 */
#include "kit/tween/PathAgentDebug.h"

#include "engine/core/Reflect.h"

ENGINE_REGISTER_COMPONENT(VTCore::Utils::PathAgentDebug)
