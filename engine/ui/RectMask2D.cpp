/*
 * Registers RectMask2D as an engine component; it adds no fields.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/core/Reflect.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RectMask2D)

}  // namespace engine
