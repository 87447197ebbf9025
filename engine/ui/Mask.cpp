/*
 * Registers Mask as an engine component; its members are all inline.
 */
#include "engine/ui/Mask.h"

#include "engine/core/Reflect.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Mask)

}  // namespace engine
