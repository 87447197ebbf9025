// The deprecated types still register so that old scene files load.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include "kit/levels/Chunk.h"

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "kit/levels/ScenarioManager.h"

ENGINE_REGISTER_COMPONENT(VTGameplay::Chunk)
ENGINE_REGISTER_COMPONENT(VTGameplay::ScenarioManager)

namespace VTGameplay {

engine::Vector3 Chunk::EndPoint() const { return transform()->rotation() * m_endPoint; }
engine::Vector3 Chunk::EndPointForward() const { return transform()->rotation() * m_endPointForward; }
void Chunk::HandleCleanChunks() { engine::Object::Destroy(gameObject()); }

}  // namespace VTGameplay
