#pragma once
// One marker per registered world target: over the target while it is on screen (when asked to),
// pinned to the screen edge in its direction while it is not, optionally turned towards it and
// scaled by its distance from the screen centre, with one-time enter and leave notifications.
// A hidden target may instead be followed along its forward axis to the first point that is on
// screen (the search runs once per spell of hiddenness; only a failed search is repeated).
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

namespace engine {
class GameObject;
}

class OnScreenIndicators : public engine::Behaviour {
public:
    static constexpr int MAX_ITERATIONS = 1000;
    static constexpr float SCALE_SPEED = 0.05f;
    static constexpr float MOVE_SPEED = 0.005f;
    static constexpr int DOUBLE_SCREEN_SIZE = 2;

    struct TargetData {
        engine::Ref<engine::GameObject> indicator;  // the target's marker
        bool projectionCalculated = false;          // projectedPosition holds a found on-screen point
        bool onceOnScreen = false;                  // the target has been on screen
        engine::Vector3 projectedPosition;          // last point of the forward search, world units
        bool onScreenNotified = false;              // the enter callback has run
        bool outOfScreenNotified = false;           // the leave callback has run
        std::function<void()> enterScreenCallback;  // optional
        std::function<void()> exitScreenCallback;   // optional
    };

    static bool s_showing;                                     // markers are placed (else all hidden)
    static engine::Ref<OnScreenIndicators> s_currentInstance;  // the manager most recently created

    static void AddTarget(engine::Transform* target, std::function<void()> enterScreenCallback = nullptr,
                          std::function<void()> exitScreenCallback = nullptr);
    static void RemoveTarget(engine::Transform* target);
    static void Show() { s_showing = true; }
    static void Hide() { s_showing = false; }

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

    const std::vector<engine::Ref<engine::Transform>>& targets() const { return m_targets; }
    const std::vector<TargetData>& targetData() const { return m_targetData; }
    float moveSpeedScaled() const { return m_moveSpeedScaled; }

    void SetIndicatorModel(engine::GameObject* model) { m_indicatorModel = model; }
    void SetRotate(bool v) { m_rotate = v; }
    void SetForceShowOnScreen(bool v) { m_forceShowOnScreen = v; }
    void SetClearOnScreenExit(bool v) { m_clearOnScreenExit = v; }
    void SetProjectDirection(bool v) { m_projectDirection = v; }
    void SetScaleWithDistance(bool v) { m_scaleWithDistance = v; }
    void SetEdgeBuffer(float v) { m_edgeBuffer = v; }
    void SetProjectionStep(float v) { m_projectionStep = v; }

    template <class V>
    void Reflect(V& v) {
        engine::Behaviour::Reflect(v);
        v.Field("m_indicatorModel", m_indicatorModel);
        v.Field("m_rotate", m_rotate);
        v.Field("m_forceShowOnScreen", m_forceShowOnScreen);
        v.Field("m_clearOnScreenExit", m_clearOnScreenExit);
        v.Field("m_projectDirection", m_projectDirection);
        v.Field("m_scaleWithDistance", m_scaleWithDistance);
        v.Field("m_edgeBuffer", m_edgeBuffer);
        v.Field("m_projectionStep", m_projectionStep);
        v.Field("m_maxScale", m_maxScale);
        v.Field("m_minScale", m_minScale);
    }

private:
    void Add(engine::Transform* target, std::function<void()> enter, std::function<void()> exit);
    void Remove(engine::Transform* target);
    void SetIndicatorPosition(engine::Transform* target, int index);

    engine::Ref<engine::GameObject> m_indicatorModel;       // copied once per target as its marker
    bool m_rotate = false;                                  // turn markers from the centre towards the target
    bool m_forceShowOnScreen = false;                       // keep markers shown while their target is visible
    bool m_clearOnScreenExit = false;                       // mark visible targets, clear once a seen one left
    bool m_projectDirection = false;                        // follow a hidden target's forward axis on screen
    bool m_scaleWithDistance = false;                       // scale markers by distance from the screen centre
    float m_edgeBuffer = 50.0f;                             // canvas units kept between a marker and the edge
    float m_projectionStep = 1.0f;                          // world units per step of the forward search
    float m_maxScale = 2.0f;                                // marker scale at the screen centre
    float m_minScale = 1.0f;                                // smallest marker scale
    float m_moveSpeedScaled = 0.0f;                         // most a marker moves per frame (0.005 x diagonal px)
    bool m_wasOnScreen = false;                             // a visible target was met in the pass under way
    std::vector<TargetData> m_targetData;                   // per target, same order as m_targets
    std::vector<engine::Ref<engine::Transform>> m_targets;  // the registered targets
};
