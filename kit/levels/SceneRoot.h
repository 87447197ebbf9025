#pragma once
// The top object of a scenario scene. When it wakes it asks the SceneHandler where to stand,
// moves there so that its start point lands on the anchor, and reports its end point, which
// becomes the anchor of the next piece. The three points are stored in the root's own unrotated
// frame, relative to its position.
#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"

namespace VTGameplay {

class SceneRoot : public engine::Behaviour {
public:
    void Awake() override;

    // The stored points turned by the root's current world rotation: offsets from its position.
    engine::Vector3 StartPoint() const;
    engine::Vector3 EndPoint() const;
    engine::Vector3 EndPointForward() const;

    // Editing aids: world points (position + stored value, unrotated); setting stores the world
    // point minus the position. The forward direction is read and written as stored.
    engine::Vector3 StartPointEditor() const;
    void SetStartPointEditor(engine::Vector3 worldPoint);
    engine::Vector3 EndPointEditor() const;
    void SetEndPointEditor(engine::Vector3 worldPoint);
    engine::Vector3 EndPointForwardEditor() const { return m_endPointForward; }
    void SetEndPointForwardEditor(engine::Vector3 direction) { m_endPointForward = direction; }

    // Store the given local value as it is.
    void SetStartPoint(engine::Vector3 local) { m_startPosition = local; }
    void SetEndPoint(engine::Vector3 local) { m_endPosition = local; }
    void SetEndPointForward(engine::Vector3 local) { m_endPointForward = local; }

    template <class V>
    void Reflect(V& v) {
        engine::Behaviour::Reflect(v);
        v.Field("m_endPosition", m_endPosition);
        v.Field("m_startPosition", m_startPosition);
        v.Field("m_endPointForward", m_endPointForward);
    }

private:
    engine::Vector3 m_endPosition;                           // where the piece ends
    engine::Vector3 m_startPosition;                         // where the piece begins
    engine::Vector3 m_endPointForward = {0.0f, 0.0f, 1.0f};  // direction the next piece continues in
};

}  // namespace VTGameplay
