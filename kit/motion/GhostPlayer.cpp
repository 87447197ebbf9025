#include "kit/motion/GhostPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "kit/motion/GhostManager.h"

ENGINE_REGISTER_COMPONENT(VTGameplay::GhostPlayer)

using namespace engine;

namespace VTGameplay {

namespace {
Quaternion Nlerp(Quaternion a, Quaternion b, float t) {
    if (Quaternion::Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion::Normalize(
        {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}
}  // namespace

void GhostPlayer::Awake() { GhostReset.Add(this, &GhostPlayer::OnGhostReset); }

void GhostPlayer::OnDestroy() {
    GhostReset.Remove(this, &GhostPlayer::OnGhostReset);
    BaseBehaviour::OnDestroy();
}

void GhostPlayer::Start() { OnGhostReset(); }

void GhostPlayer::OnGhostReset() {
    m_time = 0.0f;
    m_lastFrame = 0;
    m_initialPos = transform()->position();
    GhostManager* manager = GhostManager::Instance();
    m_doRubberBanding = manager && manager->RubberBandingOnPlay();
}

void GhostPlayer::RegisterAiController(IGhostPlayerInterface* ai) {
    m_aiController = ai;
    auto* object = dynamic_cast<Object*>(ai);
    m_aiControllerObject = object;
    m_aiControllerIsObject = object != nullptr;
}

IGhostPlayerInterface* GhostPlayer::Controller() const {
    if (m_aiControllerIsObject && !m_aiControllerObject) return nullptr;
    return m_aiController;
}

void GhostPlayer::Rewind(float timeToRewind) { m_time = std::max(0.0f, m_time - timeToRewind); }

void GhostPlayer::SetSpeedModifier(float /*value*/) { m_topSpeedModifier = 1.0f; }

void GhostPlayer::FixedUpdate() {
    if (m_fixedUpdate) Step(Time::deltaTime());
}

void GhostPlayer::LateUpdate() {
    if (!m_fixedUpdate) Step(Time::deltaTime());
}

void GhostPlayer::Step(float dt) {
    IGhostPlayerInterface* ai = Controller();
    if (!m_ghostData || !ai || !ai->IsMoving()) return;

    m_rubberBandSpeedControl = m_doRubberBanding ? ai->RubberbandingValue() : 1.0f;
    m_rubberBandSpeedControl *= m_topSpeedModifier;
    m_time += m_rubberBandSpeedControl * dt;

    // Held here: a controller may hand this player another run while it handles an event.
    const std::shared_ptr<GhostData> data = m_ghostData;
    const auto& frames = data->m_frames;
    // A run built in code is not checked like a loaded one: a rate that is not positive or a clock
    // below zero would index before the first sample.
    const float f = std::max(0.0f, m_time * data->m_frameRate);
    const int count = static_cast<int>(frames.size());
    // Compared as a float first: a clock far past the end (or NaN) must not overflow the index.
    if (!(data->m_frameRate > 0.0f) || !(f < static_cast<float>(count - 1))) {
        ai->Finish();
        m_ghostData.reset();
        return;
    }
    const int b = std::max(0, static_cast<int>(f));  // truncated toward zero

    // Events of every sample passed since the last step, in order. After a rewind the clock has
    // to pass the last fired sample again before anything fires.
    const IGhostPlayerInterface::MetadataList* metadata = nullptr;
    for (int i = m_lastFrame + 1; i <= b; ++i) {
        const GhostData::Frame& frame = frames[static_cast<size_t>(i)];
        metadata = &frame.metadata;
        const uint32_t mask = static_cast<uint32_t>(frame.events);
        for (int bit = 0; bit < 32; ++bit)
            if (mask & (1u << bit)) ai->TriggerEvent(bit, metadata);
        // The controller may have dropped the run or been destroyed while handling the event.
        if (m_ghostData != data || !Controller()) return;
    }
    if (b > m_lastFrame) m_lastFrame = b;

    const float u = f - static_cast<float>(b);
    const GhostData::Frame& from = frames[static_cast<size_t>(b)];
    const GhostData::Frame& to = frames[static_cast<size_t>(b + 1)];
    Vector3 position = Vector3::LerpUnclamped(from.position, to.position, u);
    const Quaternion rotation = Nlerp(from.rotation, to.rotation, u);
    if (m_time < m_lerpTime) position = Vector3::LerpUnclamped(m_initialPos, position, m_time / m_lerpTime);
    ai->SetRecordData(position, rotation, metadata);
}

}  // namespace VTGameplay
