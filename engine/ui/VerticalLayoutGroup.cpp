/*
 * Registers the column layout component so that the engine knows it.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/core/Reflect.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(VerticalLayoutGroup)

}  // namespace engine
