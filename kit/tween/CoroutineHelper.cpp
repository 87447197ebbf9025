/*
 * Passes routines on to the component's own StartRoutine and StopRoutine, which lets outside code
 * use this object as their host.
 */
#include "kit/tween/CoroutineHelper.h"

#include "engine/core/Reflect.h"

ENGINE_REGISTER_COMPONENT(VTCore::Utils::CoroutineHelper)

namespace VTCore::Utils {

engine::RoutineHandle CoroutineHelper::Run(engine::Routine routine) { return StartRoutine(std::move(routine)); }

void CoroutineHelper::Stop(engine::RoutineHandle routine) { StopRoutine(routine); }

}  // namespace VTCore::Utils
