/*
 * Places a level piece when it wakes: it takes the handler's direction, moves so its start point
 * meets the anchor, and then registers. The order matters, because the runtime points depend on
 * the rotation while the editor accessors ignore it.
 */
#include "kit/levels/SceneRoot.h"

#include "engine/core/Quaternion.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "kit/levels/SceneHandler.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(VTGameplay::SceneRoot)

namespace VTGameplay {

// Without a turn, a start point of (0, 0, -5) and an anchor of (0, 0, 10) give a position of (0,
// 0, 15).
void SceneRoot::Awake() {
    // Loaded on its own (no handler): the piece stays where it was authored.
    if (!SceneHandler::Exist()) return;
    SceneHandler* handler = SceneHandler::Instance();
    Transform* t = transform();
    if (handler->IsUsingOrientation()) {
        Vector3 forward = handler->OrientationForNextRoot();
        // A zero direction can't define a rotation, so the authored one is kept.
        if (forward.sqrMagnitude() > 0.0f) t->SetRotation(Quaternion::LookRotation(forward));
    }
    // The start point is turned by the rotation now in effect.
    t->SetPosition(handler->PositionForNextRoot() - StartPoint());
    handler->RegisterRoot(this);
}

Vector3 SceneRoot::StartPoint() const { return transform()->rotation() * m_startPosition; }
Vector3 SceneRoot::EndPoint() const { return transform()->rotation() * m_endPosition; }
Vector3 SceneRoot::EndPointForward() const { return transform()->rotation() * m_endPointForward; }

Vector3 SceneRoot::StartPointEditor() const { return transform()->position() + m_startPosition; }
void SceneRoot::SetStartPointEditor(Vector3 worldPoint) { m_startPosition = worldPoint - transform()->position(); }
Vector3 SceneRoot::EndPointEditor() const { return transform()->position() + m_endPosition; }
void SceneRoot::SetEndPointEditor(Vector3 worldPoint) { m_endPosition = worldPoint - transform()->position(); }

}  // namespace VTGameplay
