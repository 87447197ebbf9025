/*
 * Registers the row layout group through the engine's reflection macro.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/core/Reflect.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(HorizontalLayoutGroup)

}  // namespace engine
