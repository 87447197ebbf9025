/*
 * Registers the component; its methods are defined in the header.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/Reflect.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(LayoutElement)

}  // namespace engine
