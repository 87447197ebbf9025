#pragma once
// Deprecated: a street piece's end marker from before SceneRoot; nothing uses it. Use SceneRoot.
#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"

namespace VTGameplay {

class [[deprecated("use SceneRoot")]] Chunk : public engine::Behaviour {
public:
    // The stored values turned by the object's rotation.
    engine::Vector3 EndPoint() const;
    engine::Vector3 EndPointForward() const;
    void SetEndPoint(engine::Vector3 point) { m_endPoint = point; }
    // Destroys the chunk's object.
    void HandleCleanChunks();

    template <class V>
    void Reflect(V & v) {
        engine::Behaviour::Reflect(v);
        v.Field("m_endPoint", m_endPoint);
        v.Field("m_endPointForward", m_endPointForward);
        v.Field("m_helperLinesOffset", m_helperLinesOffset);
        v.Field("m_drawGizmos", m_drawGizmos);
    }

private:
    engine::Vector3 m_endPoint;                     // end of the chunk, local
    engine::Vector3 m_endPointForward = {0, 0, 1};  // direction the next chunk continues in
    engine::Vector3 m_helperLinesOffset;            // where editing helper lines would be drawn
    bool m_drawGizmos = true;                       // whether they would be drawn
};

}  // namespace VTGameplay
