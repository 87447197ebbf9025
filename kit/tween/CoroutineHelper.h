#pragma once
// The shared routine host: a singleton component that runs routines for code that has no component
// of its own to host them (the tween starters of AutoExtensions, static helpers). It lives for the
// whole run, so its routines survive scene changes.
#include "engine/core/Routine.h"
#include "services/MonoSingleton.h"

namespace VTCore::Utils {

class CoroutineHelper : public MonoSingleton<CoroutineHelper> {
public:
    void Init() override {}

    // Starts the routine on this host; the handle stops it.
    engine::RoutineHandle Run(engine::Routine routine);
    // Stops a routine started here; a finished or unknown handle is ignored.
    void Stop(engine::RoutineHandle routine);

    template <class V>
    void Reflect(V& v) {
        MonoSingleton<CoroutineHelper>::Reflect(v);
    }
};

}  // namespace VTCore::Utils
