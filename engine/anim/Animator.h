#pragma once
// Plays an AnimatorController on its object: each layer runs one state (two while cross-fading),
// the states' clips are sampled and blended into one pose, layer by layer (a higher layer
// overrides a lower one where it animates, by its weight), the pose is written to the bound
// children and the clips' events are dispatched to the object's components.
//
// Animators advance in the world's Animation phase, after Update and routines, before
// LateUpdate. Play and CrossFade take effect at the animator's next advance, as in the engines
// game code expects: the state info keeps reporting the old state until then.
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationBindings.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AnimationSystem;

class Animator : public Behaviour {
public:
    // Passed as normalised time: keep the time when the state is already playing, else start at 0.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
    enum class UpdateMode { Normal = 0, UnscaledTime = 1 };

    // The 32-bit hash that state and parameter names are known by (CRC-32 of the UTF-8 bytes).
    static int StringToHash(std::string_view name);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The controller, by asset path (see AnimatorController::Load) or directly.
    const std::string& controllerPath() const { return m_controller; }
    void SetControllerPath(const std::string& path);
    const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const;
    void SetController(std::shared_ptr<AnimatorController> controller);

    // Starts a state on `layer` (-1: the first layer that has it) at `normalizedTime`.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int stateNameHash, int layer = -1, float normalizedTime = kKeepTime);
    // Blends from the current state into another over `normalizedTransitionDuration` of the
    // current state's length, the new state starting at `normalizedTimeOffset`.
    void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = kKeepTime);
    void CrossFade(int stateNameHash, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = kKeepTime);
    // The same with the blend length in seconds.
    void CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer = -1,
                              float normalizedTimeOffset = kKeepTime);

    // Float parameters declared by the controller. Unknown names warn once and read 0.
    void SetFloat(std::string_view name, float value);
    void SetFloat(int nameHash, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int nameHash) const;
    bool HasParameter(std::string_view name) const;

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The state being faded into (an empty info when not in transition).
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    // The clip of the layer's current state; null without one.
    const AnimationClip* GetCurrentClip(int layer) const;
    bool HasState(int layer, int stateHash) const;

    int layerCount() const;
    std::string GetLayerName(int layer) const;
    int GetLayerIndex(const std::string& name) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // Multiplies the speed of every state; 0 freezes the animator.
    float speed() const { return m_speed; }
    void SetSpeed(float speed) {
        if (std::isfinite(speed)) m_speed = speed;
    }
    UpdateMode updateMode() const { return m_updateMode; }
    void SetUpdateMode(UpdateMode mode) { m_updateMode = mode; }
    bool keepAnimatorStateOnDisable() const { return m_keepAnimatorStateOnDisable; }
    void SetKeepAnimatorStateOnDisable(bool keep) { m_keepAnimatorStateOnDisable = keep; }

    // Advances by `deltaTime` seconds, applies the pose and fires events, now. The Animation
    // phase calls this every frame for enabled animators; call it yourself for a disabled one.
    void Update(float deltaTime);
    using Behaviour::Update;
    // Reads the bound children again (after adding or renaming animated children) and takes
    // their current values as the rest pose.
    void Rebind();

    // Whether a clip of the controller drives this property of `transform`.
    bool Drives(const Transform* transform, AnimatedProperty property) const;
    // Time::frameCount of the last frame this animator applied a pose in (-1: never).
    int evaluatedFrame() const { return m_evaluatedFrame; }

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v.Field("m_controller", m_controller);
        v.Field("m_speed", m_speed);
        v.Field("m_updateMode", m_updateMode);
        v.Field("m_keepAnimatorStateOnDisable", m_keepAnimatorStateOnDisable);
    }

private:
    friend class AnimationSystem;

    struct Playback {
        int state = -1;     // index into the layer's states
        double time = 0.0;  // seconds into the state, unbounded either way
    };
    struct Request {
        bool pending = false;
        int state = -1;
        float normalizedTime = kKeepTime;
        float fade = 0.0f;  // transition length: normalised, or seconds when fadeFixed
        bool fadeFixed = false;
    };
    struct LayerRuntime {
        Playback current;
        Playback next;
        bool inTransition = false;
        float fadeElapsed = 0.0f;   // seconds
        float fadeDuration = 0.0f;  // seconds
        float weight = 1.0f;
        Request request;
    };
    // Per state, what the controller's names resolve to for this animator.
    struct StateRuntime {
        int clip = -1;            // index into m_clips / the bindings; -1 = no clip
        int speedParameter = -1;  // index into m_parameters
        double duration = 1.0;    // seconds that normalised time 1 stands for
    };
    struct FiredEvent {
        const AnimationClip::Event* event;
    };

    void EnsureController() const;
    void Build();
    void ResetLayers();
    bool CheckLayer(int layer) const;
    void Enqueue(int hash, std::string_view name, int layer, float normalizedTime, float fade, bool fadeFixed);
    void ApplyRequest(int layer);
    void StartTransition(int layer, int state, float fadeSeconds, float normalizedOffset);
    double StateSpeed(int layer, int state) const;
    AnimatorStateInfo InfoOf(int layer, const Playback& p) const;
    void Advance(float deltaTime);
    void CheckExitTransitions(int layer, double before);
    void CollectEvents(int layer, const Playback& p, double from);
    void Evaluate();
    void SampleInto(int layer, const Playback& p, std::vector<float>& values, std::vector<uint32_t>& mask,
                    uint32_t stamp);
    void DispatchEvents();
    int ParameterIndex(int hash, std::string_view name) const;

    std::string m_controller;                      // asset path of the controller; "" = set in code
    float m_speed = 1.0f;                          // multiplies every state's speed
    UpdateMode m_updateMode = UpdateMode::Normal;  // scaled frame time, or real time (UI under a paused game)
    bool m_keepAnimatorStateOnDisable = false;     // keep states when the object is deactivated (else back to defaults)

    mutable std::shared_ptr<AnimatorController> m_runtime;  // the controller in use
    mutable std::string m_loadedPath;                       // path m_runtime was loaded from
    mutable bool m_needsBuild = true;
    std::vector<const AnimationClip*> m_clips;        // every clip of the controller, bound in this order
    std::vector<std::vector<StateRuntime>> m_states;  // [layer][state]
    std::vector<LayerRuntime> m_layers;
    std::vector<float> m_parameters;              // values, by controller parameter index
    mutable std::vector<int> m_warnedParameters;  // hashes already warned about
    mutable bool m_warnedLayer = false;

    AnimationBindings m_bindings;
    bool m_bound = false;
    std::vector<float> m_pose;                // one value per bound channel
    std::vector<float> m_sampleA, m_sampleB;  // a cross-fade's two states
    std::vector<uint32_t> m_maskA, m_maskB;   // channel written by the sample when equal to the stamp
    uint32_t m_stamp = 0;
    std::vector<FiredEvent> m_fired;
    bool m_updating = false;
    int m_evaluatedFrame = -1;
    AnimationSystem* m_system = nullptr;  // the world's list this animator is in
};

}  // namespace engine
