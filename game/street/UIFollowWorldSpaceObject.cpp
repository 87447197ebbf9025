/*
 * Projects the target's world position onto the canvas and moves this element there, once at Start
 * and then each frame while m_follow is set.
 */
#include "game/street/UIFollowWorldSpaceObject.h"

#include "engine/core/Reflect.h"
#include "engine/render/Camera.h"
#include "game/flow/ScreenManager.h"
#include "kit/input/CanvasPositioningExtensions.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(UIFollowWorldSpaceObject)

void UIFollowWorldSpaceObject::Start() {
    // A canvas that is already set is kept; ScreenManager's is only the fallback.
    if (!m_canvas)
        if (auto* screens = VTUserInterface::ScreenManager::Instance()) m_canvas = screens->GetCanvas();
    SetPosition();
}

void UIFollowWorldSpaceObject::Update() {
    if (m_followTarget && m_canvas && m_follow) SetPosition();
}

void UIFollowWorldSpaceObject::SetPosition() {
    if (!m_followTarget || !m_canvas) return;
    Vector3 p =
        CanvasPositioningExtensions::WorldToCanvasPosition(m_canvas.get(), m_followTarget->position(), Camera::main());
    // The offset is added after projection, so it does not shrink with distance: a projection of
    // (120, 80) with offset (0, 30) gives (120, 110).
    transform()->SetLocalPosition({p.x + m_offset.x, p.y + m_offset.y, 0.0f});
}
