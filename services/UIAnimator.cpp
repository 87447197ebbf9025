/*
 * Plays named animator states and reports when they end. PlayAnimation starts a state and records
 * it as incoming; Update waits until the animator reports it, makes it active and later runs the
 * finished callback. LateUpdate then adjusts the animated position using the one held when the
 * play began. The incoming and active states are kept as indices into m_animStates, with -1 for
 * none, so entries must keep their places in that list.
 */
#include "services/UIAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"

using namespace engine;

namespace VTCore::UI {

ENGINE_REGISTER_COMPONENT(UIAnimator)

int UIAnimator::UIAnimState::GetHash() {
    // -1 marks a hash not computed yet; ChangeAnimaState puts it back so that a renamed state is
    // hashed again.
    if (animationNameHash == -1) animationNameHash = Animator::StringToHash(animationName);
    return animationNameHash;
}

void UIAnimator::Awake() {
    if (!m_animator) m_animator = GetComponent<Animator>();
}

void UIAnimator::Start() {
    if (m_useFirstFrameHack && m_animator) m_animator->Update(0.02f);
}

void UIAnimator::OnEnable() {
    Animator* animator = m_animator.get();
    if (!animator) return;
    animator->SetEnabled(m_turnOnAnimatorOnEnable);
    // Resumes at the normalised time Update last read, for example 0.4 for a state 40 percent
    // through.
    if (m_activeUIAnimState >= 0 && m_continueAnimationOnEnable)
        animator->Play(m_animStates[static_cast<size_t>(m_activeUIAnimState)].GetHash(), m_layer, m_currentClipTime);
}

void UIAnimator::OnDisable() {
    if (Animator* animator = m_animator.get()) animator->SetEnabled(false);
}

// Starts a listed state only while the animator is present and enabled and the object is active.
// When the request is refused or the name is not listed, onFinished is not run and a callback from
// an earlier play stays in place.
void UIAnimator::PlayAnimation(const std::string& animationName, Callback onFinished, float startTime,
                               bool checkIsPlayingFirst, float crossFade, int layer) {
    Animator* animator = m_animator.get();
    if (!animator) {
        Debug::LogError("UIAnimator on '" + name() + "': no animator to play '" + animationName + "'");
        return;
    }
    if (!animator->enabled()) return;
    if (checkIsPlayingFirst && animator->GetCurrentAnimatorStateInfo(layer).IsName(animationName)) return;
    if (!gameObject()->activeSelf() || !gameObject()->activeInHierarchy()) return;
    if (UIAnimState* state = GetAnimStateFromAnimationName(animationName))
        PlayAnimationInternal(state, std::move(onFinished), startTime, crossFade, layer);
}

void UIAnimator::PlayAnimationInternal(UIAnimState* state, Callback onFinished, float startTime, float crossFade,
                                       int layer) {
    if (!state) {
        if (onFinished) onFinished();
        return;
    }
    // The distance from the start of the list is the index, so `state` must point into
    // m_animStates; the third element gives 2.
    m_incomingUIAnimState = static_cast<int>(state - m_animStates.data());
    // A callback still pending from an earlier play is replaced here without being run.
    m_animFinishedCallback = std::move(onFinished);
    // Taken before the new state moves the object; LateUpdate offsets or blends from this
    // position.
    m_startPosition = transform()->localPosition();
    m_isOverrideFirstPosition = state->overrideFirstPosition;
    m_isRelativePosition = state->isPositionRelative;
    m_layer = layer;
    // startTime has no effect on a cross-fade; it is passed only to Play.
    if (crossFade > 0.0f)
        m_animator->CrossFade(state->animationName, crossFade, layer);
    else
        m_animator->Play(state->animationName, layer, startTime);
    m_currentClipTime = 0.0f;
    m_animStarted = false;
}

int UIAnimator::IndexOfHash(int hash) {
    for (size_t i = 0; i < m_animStates.size(); ++i)
        if (m_animStates[i].GetHash() == hash) return static_cast<int>(i);
    return -1;
}

// Also reached from Update for states the animator entered by itself, so the position flags are
// read from the state here and not only when a play is requested.
void UIAnimator::Activate(int index) {
    const UIAnimState& s = m_animStates[static_cast<size_t>(index)];
    m_activeUIAnimState = index;
    m_isOverrideFirstPosition = s.overrideFirstPosition;
    m_isRelativePosition = s.isPositionRelative;
    m_activeAnimHasFinished = false;
    m_animStarted = true;
}

void UIAnimator::Update() {
    Animator* animator = m_animator.get();
    if (!animator || animator->layerCount() == 0) return;
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(m_layer);
    m_currentClipTime = info.normalizedTime;

    if (m_incomingUIAnimState >= 0) {
        // Until the asked-for state shows up, nothing else is judged: the old state would look finished.
        if (info.shortNameHash == m_animStates[static_cast<size_t>(m_incomingUIAnimState)].GetHash()) {
            Activate(m_incomingUIAnimState);
            m_incomingUIAnimState = -1;
        }
        return;
    }

    int activeHash = m_activeUIAnimState >= 0 ? m_animStates[static_cast<size_t>(m_activeUIAnimState)].GetHash() : -1;
    if (!m_activeAnimHasFinished) {
        const AnimationClip* clip = animator->GetCurrentClip(m_layer);
        float length = clip ? clip->length() : 0.0f;
        // The play counts as finished when there is no clip of measurable length, when the
        // normalised time reaches 1, or when the animator has left the active state. At 0.6 in the
        // active state with a two-second clip, it goes on.
        if (length <= Mathf::Epsilon || info.normalizedTime >= 1.0f || info.shortNameHash != activeHash) {
            m_activeAnimHasFinished = true;
            // The callback may start another play and store a new callback, so the member is
            // emptied and the flag set before the call; doing so afterwards would wipe the new
            // one.
            Callback callback = std::move(m_animFinishedCallback);
            m_animFinishedCallback = nullptr;
            if (callback) callback();
        }
    }

    // A callback that played another state has set it incoming; that state is the one to wait for.
    if (m_incomingUIAnimState >= 0 || !m_animator) return;
    // Follows a state the animator entered by itself. A state missing from m_animStates gives -1,
    // and the previous entry stays active.
    if (info.shortNameHash != activeHash) {
        int index = IndexOfHash(info.shortNameHash);
        if (index >= 0) Activate(index);
    }
}

void UIAnimator::LateUpdate() {
    if (!m_isRelativePosition && !m_isOverrideFirstPosition) return;
    // Only on top of a pose the animator wrote this frame: applied to last frame's result, the
    // offset would pile up every frame.
    Animator* animator = m_animator.get();
    if (!animator || animator->evaluatedFrame() != Time::frameCount() ||
        !animator->Drives(transform(), AnimatedProperty::LocalPosition))
        return;
    Vector3 animated = transform()->localPosition();
    // The relative mode wins when both flags are set: a start x of 100 and an animated x of -20
    // give 80.
    if (m_isRelativePosition) {
        transform()->SetLocalPosition(animated + m_startPosition);
    } else {
        // Blends from the start position to the animated one: start 100, animated 20 and time 0.25
        // give 20 + 80 * 0.75 = 80, and at time 1 only the animated value is left. Until the
        // requested state shows up, t is 0 and the start position is held.
        float t = m_animStarted ? Mathf::Clamp01(m_currentClipTime) : 0.0f;
        transform()->SetLocalPosition(animated + (m_startPosition - animated) * (1.0f - t));
    }
}

bool UIAnimator::HasAnimationStateWithName(const std::string& name) const {
    for (const auto& s : m_animStates)
        if (s.animationName == name) return true;
    return false;
}

UIAnimator::UIAnimState* UIAnimator::GetAnimStateFromAnimationName(const std::string& name) {
    for (auto& s : m_animStates)
        if (s.animationName == name) return &s;
    return nullptr;
}

UIAnimator::UIAnimState* UIAnimator::GetAnimStateFromAnimationNameHash(int hash) {
    int index = IndexOfHash(hash);
    return index >= 0 ? &m_animStates[static_cast<size_t>(index)] : nullptr;
}

void UIAnimator::AddState(const std::string& name) {
    // A second entry with the same name could not be found, since lookups return the first match.
    if (HasAnimationStateWithName(name)) return;
    UIAnimState s;
    s.animationName = name;
    // Growing the list may move its elements, so pointers from the lookup functions may not be
    // kept across this call; the stored indices stay valid.
    m_animStates.push_back(std::move(s));
}

void UIAnimator::ChangeAnimaState(int index, const std::string& animationName) {
    if (index < 0 || index >= static_cast<int>(m_animStates.size())) {
        Debug::LogError("UIAnimator on '" + name() + "': no state at index " + std::to_string(index));
        return;
    }
    m_animStates[static_cast<size_t>(index)].animationName = animationName;
    m_animStates[static_cast<size_t>(index)].animationNameHash = -1;
}

// A requested state is named here only once Update has seen it running; before any state is active
// the result is empty.
std::string UIAnimator::GetCurrentAnim() const {
    return m_activeUIAnimState >= 0 ? m_animStates[static_cast<size_t>(m_activeUIAnimState)].animationName
                                    : std::string();
}

void UIAnimator::SetAnimator(Animator* animator) { m_animator = animator; }

Animator* UIAnimator::GetAnimator() const { return m_animator.get(); }

void UIAnimator::SetAnimatorSpeed(float speed) {
    if (Animator* animator = m_animator.get()) animator->SetSpeed(speed);
}

void UIAnimator::StopAnimator() {
    if (Animator* animator = m_animator.get()) animator->SetEnabled(false);
}

void UIAnimator::AnimationFinished() {
    // Emptied before the call, as in Update, so a callback set during it survives and the old one
    // is not run a second time.
    Callback callback = std::move(m_animFinishedCallback);
    m_animFinishedCallback = nullptr;
    if (callback) callback();
}

}  // namespace VTCore::UI
