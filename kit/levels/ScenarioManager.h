#pragma once
// Deprecated: an empty singleton kept so that old scenes still load. Use SceneHandler.
#include "services/MonoSingleton.h"

namespace VTGameplay {

class [[deprecated("use SceneHandler")]] ScenarioManager : public VTCore::Utils::MonoSingleton<ScenarioManager>{
    public : void Init() override{} template <class V>
    void Reflect(V & v){VTCore::Utils::MonoSingleton<ScenarioManager>::Reflect(v);
}
}
;

}  // namespace VTGameplay
