#pragma once
// Replays one loaded run: advances a play clock, interpolates between the two samples around it,
// fires the recorded events and hands each pose to a controller (IGhostPlayerInterface) that moves
// the actual body. For the first m_lerpTime seconds the pose blends in from where the player stood.
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "kit/motion/GhostData.h"
#include "kit/motion/IGhostPlayerInterface.h"
#include "services/BaseBehaviour.h"

namespace VTGameplay {

class GhostPlayer : public VTCore::Utils::BaseBehaviour {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    // Sets the run to play; the play clock is not reset.
    void StartPlayback(std::shared_ptr<GhostData> ghostData) { m_ghostData = std::move(ghostData); }
    // A controller that is a scene object is dropped when that object is destroyed.
    void RegisterAiController(IGhostPlayerInterface* ai);
    // Moves the clock back (not below 0); events already fired stay fired.
    void Rewind(float timeToRewind);
    // Resets every player.
    static void SendGhostResetEvent() { GhostReset.Raise(); }
    // Keeps the speed factor at 1: playback speed is rubber banding alone.
    void SetSpeedModifier(float value);
    // One playback step of dt seconds (what FixedUpdate or LateUpdate run).
    void Step(float dt);

    float LerpTime() const { return m_lerpTime; }
    void SetLerpTime(float seconds) { m_lerpTime = seconds; }
    void SetFixedUpdate(bool v) { m_fixedUpdate = v; }
    float playTime() const { return m_time; }
    int lastFrame() const { return m_lastFrame; }
    bool isPlaying() const { return m_ghostData != nullptr; }

    static inline engine::Event<> GhostReset;

    template <class V>
    void Reflect(V& v) {
        BaseBehaviour::Reflect(v);
        v.Field("m_lerpTime", m_lerpTime);
        v.Field("m_fixedUpdate", m_fixedUpdate);
    }

private:
    void OnGhostReset();
    IGhostPlayerInterface* Controller() const;

    IGhostPlayerInterface* m_aiController = nullptr;   // moves the body
    engine::Ref<engine::Object> m_aiControllerObject;  // liveness of the controller when it is a scene object
    bool m_aiControllerIsObject = false;               // m_aiControllerObject guards m_aiController
    std::shared_ptr<GhostData> m_ghostData;            // the run being played, or none
    engine::Vector3 m_initialPos;                      // world position at start or reset
    float m_rubberBandSpeedControl = 1.0f;             // play clock speed of the last step
    float m_time = 0.0f;                               // play clock, seconds
    int m_lastFrame = 0;                               // last sample whose events were fired
    float m_topSpeedModifier = 1.0f;                   // speed factor (kept at 1)
    float m_lerpTime = 3.0f;                           // seconds of lead-in from m_initialPos
    bool m_fixedUpdate = true;                         // step every physics step, else every frame late
    bool m_doRubberBanding = false;                    // read from the manager at reset
};

}  // namespace VTGameplay
