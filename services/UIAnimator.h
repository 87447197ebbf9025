#pragma once
// Wraps an object's Animator: plays registered states by name, reports once when the played state
// finishes, notices states the animation graph starts by itself, and can keep the object's
// position relative to where it stood when a state was played.
//
// Every frame (Update) it compares the animator's current state with the state it asked for and
// the one it saw playing; after the animation has been applied (LateUpdate) it applies the
// position modes.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "services/BaseBehaviour.h"

namespace engine {
class Animator;
}

namespace VTCore::UI {

class UIAnimator : public VTCore::Utils::BaseBehaviour {
public:
    struct UIAnimState {
        std::string animationName;           // state name in the animator's controller
        bool isPositionRelative = false;     // the animation moves the object relative to where it was played
        bool overrideFirstPosition = false;  // start at the remembered position, blend into the animation
        int animationNameHash = -1;          // -1 = not computed yet

        // The cached hash of the name, computed on first use.
        int GetHash();

        template <class V>
        void Reflect(V& v) {
            v.Field("animationName", animationName);
            v.Field("isPositionRelative", isPositionRelative);
            v.Field("overrideFirstPosition", overrideFirstPosition);
        }
    };
    using Callback = std::function<void()>;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

    // Plays a registered state. Does nothing (and never calls back) when the state is not
    // registered, the object is inactive or the animator is disabled; with checkIsPlayingFirst,
    // when the state already plays on `layer`. `crossFade` > 0 blends over that normalised time.
    void PlayAnimation(const std::string& animationName, Callback onFinished = nullptr, float startTime = 0.0f,
                       bool checkIsPlayingFirst = false, float crossFade = 0.0f, int layer = 0);

    bool HasAnimationStateWithName(const std::string& name) const;
    // First state with exactly that name, or null.
    UIAnimState* GetAnimStateFromAnimationName(const std::string& name);
    UIAnimState* GetAnimStateFromAnimationNameHash(int hash);
    // Appends a state unless one with that name exists.
    void AddState(const std::string& name);
    // Renames state `index` (its hash is computed again); an index out of range is an error.
    void ChangeAnimaState(int index, const std::string& animationName);

    const std::vector<UIAnimState>& GetAnimationList() const { return m_animStates; }
    // Name of the active state, or "".
    std::string GetCurrentAnim() const;
    void SetAnimator(engine::Animator* animator);
    engine::Animator* GetAnimator() const;
    void SetAnimatorSpeed(float speed);
    // Disables the animator.
    void StopAnimator();
    // Calls and clears the pending finished callback.
    void AnimationFinished();

    template <class V>
    void Reflect(V& v) {
        VTCore::Utils::BaseBehaviour::Reflect(v);
        v.Field("m_animStates", m_animStates);
        v.Field("m_animator", m_animator);
        v.Field("m_useFirstFrameHack", m_useFirstFrameHack);
        v.Field("m_continueAnimationOnEnable", m_continueAnimationOnEnable);
        v.Field("m_turnOnAnimatorOnEnable", m_turnOnAnimatorOnEnable);
        v.Action("AnimationFinished", &UIAnimator::AnimationFinished);
        v.Action("StopAnimator", &UIAnimator::StopAnimator);
        v.Action("SetAnimatorSpeed", &UIAnimator::SetAnimatorSpeed);
    }

    // Read access for tests and tools.
    bool activeAnimHasFinished() const { return m_activeAnimHasFinished; }
    bool hasIncomingState() const { return m_incomingUIAnimState >= 0; }
    engine::Vector3 startPosition() const { return m_startPosition; }

private:
    void PlayAnimationInternal(UIAnimState* state, Callback onFinished, float startTime, float crossFade, int layer);
    void Activate(int index);
    int IndexOfHash(int hash);

    std::vector<UIAnimState> m_animStates;     // the states this animator may play
    engine::Ref<engine::Animator> m_animator;  // the animation player; the one on this object when unset
    bool m_useFirstFrameHack = false;         // advance the animator 0.02 s on first activation to show the first frame
    bool m_continueAnimationOnEnable = true;  // re-enabling resumes the active state where it was
    bool m_turnOnAnimatorOnEnable = true;     // enabling this enables the animator (else disables it)
    engine::Vector3 m_startPosition;          // local position when the last state was played
    bool m_animStarted = false;               // the played state has been seen playing
    Callback m_animFinishedCallback;          // pending until the played state finishes
    int m_activeUIAnimState = -1;             // index of the state now playing; -1 = none
    int m_incomingUIAnimState = -1;           // index of the state asked for and not yet seen; -1 = none
    bool m_activeAnimHasFinished = true;
    float m_currentClipTime = 0.0f;          // normalised time of the animator's current state
    bool m_isOverrideFirstPosition = false;  // copied from the state last played or seen
    bool m_isRelativePosition = false;       // copied from the state last played or seen
    int m_layer = 0;                         // animator layer in use
};

}  // namespace VTCore::UI
