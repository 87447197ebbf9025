#pragma once
// Keeps a UI element over a world object: every frame its local position on the canvas becomes
// the object's projection through the main camera, plus an offset in canvas units.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Canvas.h"

class UIFollowWorldSpaceObject : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;

    void SetPosition();
    void SetCanvas(engine::Canvas* canvas) { m_canvas = canvas; }
    void SetTarget(engine::Transform* trans) { m_followTarget = trans; }
    void SetOffset(engine::Vector2 offset) { m_offset = offset; }
    void SetFollow(bool follow) { m_follow = follow; }

    template <class V>
    void Reflect(V& v) {
        engine::Behaviour::Reflect(v);
        v.Field("m_followTarget", m_followTarget);
        v.Field("m_canvas", m_canvas);
        v.Field("m_follow", m_follow);
        v.Field("m_offset", m_offset);
    }

private:
    engine::Ref<engine::Transform> m_followTarget;  // the world object to sit over
    engine::Ref<engine::Canvas> m_canvas;           // canvas whose units the position is in
    bool m_follow = true;                           // follow every frame (else placed once)
    engine::Vector2 m_offset;                       // canvas units added to the projection
};
