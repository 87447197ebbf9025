/*
 * Registers CoreUIInterface as an engine component under its fully qualified name.
 */
#include "services/CoreUIInterface.h"

#include "engine/core/Reflect.h"

ENGINE_REGISTER_COMPONENT(VTCore::CoreUIInterface)
