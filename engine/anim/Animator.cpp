/*
 * Plays the states of an AnimatorController on an object and its children. Build turns the
 * controller into flat per-layer state tables, and Rebind maps clip curves to channels. Play and
 * CrossFade only queue a request per layer. Update then applies the requests, advances time while
 * collecting crossed events, blends the layers into one pose and writes it, and dispatches the
 * events last, since their actions may change or destroy the animator. State times are kept in
 * seconds and unwrapped; they are folded into the clip only when sampled.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/PersistentEvent.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Animator)

namespace {

// Clips this short or shorter, in seconds, are treated as having no length, which keeps divisions
// and fmod away from zero.
constexpr double kMinDuration = 1e-6;
// A loop shorter than a frame must not fire its events thousands of times in one advance.
constexpr int kMaxEventLoops = 16;

// Table-driven CRC-32; the table is built once, on the first call.
uint32_t Crc32(std::string_view s) {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char ch : s) crc = table[(crc ^ ch) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

double SampleTime(const AnimationClip* clip, double time) {
    double length = clip->length();
    if (length <= kMinDuration) return 0.0;
    if (clip->isLooping()) {
        // fmod keeps the sign of the time, so backwards playback needs the extra length: -0.5 in a
        // clip of 2 seconds samples at 1.5. A clip that does not loop holds its first or last pose
        // instead.
        double t = std::fmod(time, length);
        return t < 0.0 ? t + length : t;
    }
    return std::clamp(time, 0.0, length);
}

}  // namespace

bool AnimatorStateInfo::IsName(std::string_view name) const {
    // Either the bare state name or the full path matches.
    int h = Animator::StringToHash(name);
    return h == shortNameHash || h == fullPathHash;
}

// The cast can give negative values, so a negative hash is an ordinary one and not an error mark.
int Animator::StringToHash(std::string_view name) { return static_cast<int>(Crc32(name)); }

// ---------------------------------------------------------------- lifecycle

void Animator::Awake() {
    // The world advances animators in the Animation phase; they have no Update callback of their own.
    SetCallbackMask(static_cast<uint8_t>(callbackMask() & ~kUpdate));
    EnsureController();
}

void Animator::OnEnable() {
    EnsureController();
    // The system is remembered so that OnDisable removes the animator from the one it was added
    // to, even if another world is current by then.
    m_system = AnimationSystem::Get();
    if (m_system) m_system->Add(this);
}

void Animator::OnDisable() {
    if (m_system) m_system->Remove(this);
    m_system = nullptr;
    // Deactivating the object (not just disabling the component) starts the graph over.
    if (!m_keepAnimatorStateOnDisable && gameObject() && !gameObject()->activeInHierarchy()) ResetLayers();
}

// ---------------------------------------------------------------- controller

void Animator::EnsureController() const {
    // An empty path leaves a controller given through SetController alone, and an unchanged path
    // is not loaded again.
    if (m_controller.empty() || m_controller == m_loadedPath) return;
    // Recorded before loading, so a load that fails is not repeated on every query.
    m_loadedPath = m_controller;
    m_runtime = AnimatorController::Load(m_controller);
    m_needsBuild = true;
    // Loading on first use lets const queries work before Awake; animators are never const objects.
    const_cast<Animator*>(this)->Build();
}

const std::shared_ptr<AnimatorController>& Animator::runtimeAnimatorController() const {
    EnsureController();
    return m_runtime;
}

void Animator::SetControllerPath(const std::string& path) {
    m_controller = path;
    EnsureController();
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    m_runtime = std::move(controller);
    // Both paths are cleared so that EnsureController does not load an earlier path over the
    // controller given here.
    m_controller.clear();
    m_loadedPath.clear();
    m_needsBuild = true;
    Build();
}

void Animator::Build() {
    if (!m_needsBuild) return;
    m_needsBuild = false;
    m_clips.clear();
    m_states.clear();
    m_layers.clear();
    m_parameters.clear();
    // Channel tables are indexed by position in m_clips, which is about to change, so the next
    // Update has to bind again.
    m_bound = false;
    m_bindings.Clear();
    if (!m_runtime) return;
    // Values sit at the same index as in the controller's parameter list, which is why
    // FindParameter results index m_parameters directly.
    for (const auto& p : m_runtime->parameters()) m_parameters.push_back(p.defaultFloat);
    const auto& layers = m_runtime->layers();
    m_states.resize(layers.size());
    m_layers.resize(layers.size());
    for (size_t l = 0; l < layers.size(); ++l) {
        m_layers[l].weight = l == 0 ? 1.0f : layers[l].defaultWeight;
        for (const auto& s : layers[l].states) {
            StateRuntime r;
            if (s.clip) {
                auto it = std::find(m_clips.begin(), m_clips.end(), s.clip.get());
                // States that share a clip share one slot. The index is taken before push_back,
                // which may invalidate the iterator; for a new clip it is the old size, exactly
                // where the clip lands. The raw pointers rely on m_runtime keeping the clips
                // alive.
                r.clip = static_cast<int>(it - m_clips.begin());
                if (it == m_clips.end()) m_clips.push_back(s.clip.get());
                // A state without a clip, or with one of no length, keeps the default duration of
                // StateRuntime, since other methods divide by it.
                if (s.clip->length() > kMinDuration) r.duration = s.clip->length();
            }
            // Resolved once here so that StateSpeed does not have to look up the name each frame.
            if (!s.speedParameter.empty()) r.speedParameter = m_runtime->FindParameter(StringToHash(s.speedParameter));
            m_states[l].push_back(r);
        }
    }
    ResetLayers();
}

void Animator::ResetLayers() {
    if (!m_runtime) return;
    const auto& layers = m_runtime->layers();
    for (size_t l = 0; l < m_layers.size(); ++l) {
        LayerRuntime& lr = m_layers[l];
        // A layer without states gets -1, which Advance and Evaluate skip. Layer weights,
        // parameters and queued requests are not touched by a reset.
        lr.current = Playback{layers[l].states.empty() ? -1 : layers[l].defaultState, 0.0};
        lr.next = Playback{};
        lr.inTransition = false;
        lr.fadeElapsed = lr.fadeDuration = 0.0f;
    }
}

void Animator::Rebind() {
    EnsureController();
    m_bindings.Bind(transform(), m_clips);
    int n = m_bindings.channelCount();
    // The pose, both samples and both masks are indexed by channel number, so they must be resized
    // together.
    m_pose.assign(static_cast<size_t>(n), 0.0f);
    m_sampleA.assign(static_cast<size_t>(n), 0.0f);
    m_sampleB.assign(static_cast<size_t>(n), 0.0f);
    m_maskA.assign(static_cast<size_t>(n), 0u);
    m_maskB.assign(static_cast<size_t>(n), 0u);
    m_bound = true;
}

bool Animator::Drives(const Transform* t, AnimatedProperty property) const {
    return m_bound && m_bindings.Drives(t, property);
}

// ---------------------------------------------------------------- playing

bool Animator::CheckLayer(int layer) const {
    if (layer >= 0 && layer < static_cast<int>(m_layers.size())) return true;
    // Reported once per animator, so a bad index used every frame does not flood the log.
    if (!m_warnedLayer) {
        m_warnedLayer = true;
        Debug::LogError("Animator on '" + name() + "': invalid layer index " + std::to_string(layer) +
                        (m_runtime ? "" : " (no controller)"));
    }
    return false;
}

void Animator::Enqueue(int hash, std::string_view stateName, int layer, float normalizedTime, float fade,
                       bool fadeFixed) {
    EnsureController();
    // A fade that is not finite becomes an immediate switch.
    if (!std::isfinite(fade)) fade = 0.0f;
    int state = -1;
    if (layer < 0) {
        // A negative layer means the first layer that has the state. The loop reaches m_runtime
        // only when there are layers, and those exist only while a controller is set.
        for (int l = 0; l < static_cast<int>(m_layers.size()) && state < 0; ++l)
            if ((state = m_runtime->FindState(l, hash)) >= 0) layer = l;
    } else if (CheckLayer(layer)) {
        state = m_runtime->FindState(layer, hash);
    } else {
        return;
    }
    if (state < 0) {
        std::string what = stateName.empty() ? std::string("hash ").append(std::to_string(hash))
                                             : std::string("'").append(stateName).append("'");
        Debug::LogWarning("Animator on '" + name() + "': no state " + what +
                          (layer >= 0 ? " in layer " + std::to_string(layer) : ""));
        return;
    }
    // Nothing changes until the next Update, so a later request for the same layer replaces this
    // one.
    m_layers[static_cast<size_t>(layer)].request = Request{true, state, normalizedTime, fade, fadeFixed};
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    Enqueue(StringToHash(stateName), stateName, layer, normalizedTime, 0.0f, false);
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    Enqueue(stateNameHash, {}, layer, normalizedTime, 0.0f, false);
}

void Animator::CrossFade(std::string_view stateName, float duration, int layer, float offset) {
    Enqueue(StringToHash(stateName), stateName, layer, offset, duration, false);
}

void Animator::CrossFade(int stateNameHash, float duration, int layer, float offset) {
    Enqueue(stateNameHash, {}, layer, offset, duration, false);
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer, float offset) {
    Enqueue(StringToHash(stateName), stateName, layer, offset, seconds, true);
}

void Animator::ApplyRequest(int layer) {
    LayerRuntime& lr = m_layers[static_cast<size_t>(layer)];
    Request r = lr.request;
    lr.request.pending = false;
    const StateRuntime& target = m_states[static_cast<size_t>(layer)][static_cast<size_t>(r.state)];
    // The state the layer shows most of: where a fade starts from, and what "keep the time" keeps.
    Playback& shown = lr.inTransition && lr.fadeElapsed * 2.0f >= lr.fadeDuration ? lr.next : lr.current;
    // A fade that is not fixed is a fraction of the shown state's duration: 0.25 of a 2 second
    // state is 0.5 seconds. During a running fade the shown state is the incoming one from the
    // halfway point on: 0.3 of 0.5 seconds already counts as next.
    float fadeSeconds =
        r.fadeFixed ? r.fade
        : shown.state >= 0
            ? r.fade *
                  static_cast<float>(m_states[static_cast<size_t>(layer)][static_cast<size_t>(shown.state)].duration)
            : 0.0f;
    if (fadeSeconds > 0.0f && shown.state >= 0) {
        // Infinity asks to keep the time, which has no meaning for a state being faded in, so that
        // one starts at 0.
        float offset = std::isinf(r.normalizedTime) ? 0.0f : r.normalizedTime;
        // When the incoming state dominates it becomes the source of the new fade. The copy has to
        // come before StartTransition, which overwrites lr.next.
        if (&shown != &lr.current) lr.current = shown;
        StartTransition(layer, r.state, fadeSeconds, offset);
        return;
    }
    double time = 0.0;
    if (std::isinf(r.normalizedTime) || std::isnan(r.normalizedTime)) {
        // With no usable time, replaying the state already shown keeps its position, and any other
        // state starts at 0.
        if (shown.state == r.state) time = shown.time;
    } else {
        // Normalized time counts whole durations, so 0.5 in a 2 second state is 1 second.
        time = static_cast<double>(r.normalizedTime) * target.duration;
    }
    lr.current = Playback{r.state, time};
    lr.next = Playback{};
    lr.inTransition = false;
}

void Animator::StartTransition(int layer, int state, float fadeSeconds, float normalizedOffset) {
    LayerRuntime& lr = m_layers[static_cast<size_t>(layer)];
    const StateRuntime& target = m_states[static_cast<size_t>(layer)][static_cast<size_t>(state)];
    lr.next = Playback{state, static_cast<double>(normalizedOffset) * target.duration};
    lr.inTransition = fadeSeconds > 0.0f;
    lr.fadeElapsed = 0.0f;
    lr.fadeDuration = fadeSeconds;
    // A fade of no length completes at once, so inTransition is set only together with a positive
    // fadeDuration.
    if (!lr.inTransition) {
        lr.current = lr.next;
        lr.next = Playback{};
    }
}

// ---------------------------------------------------------------- parameters

int Animator::ParameterIndex(int hash, std::string_view name) const {
    EnsureController();
    int index = m_runtime ? m_runtime->FindParameter(hash) : -1;
    // Each unknown hash warns once. The name serves only the message; callers that have just the
    // hash pass an empty one.
    if (index < 0 &&
        std::find(m_warnedParameters.begin(), m_warnedParameters.end(), hash) == m_warnedParameters.end()) {
        m_warnedParameters.push_back(hash);
        std::string what = name.empty() ? std::string("hash ").append(std::to_string(hash))
                                        : std::string("'").append(name).append("'");
        Debug::LogWarning("Animator on '" + this->name() + "': parameter " + what + " does not exist");
    }
    return index < static_cast<int>(m_parameters.size()) ? index : -1;
}

void Animator::SetFloat(std::string_view name, float value) {
    // A NaN or infinite speed would leave the state's time broken for good.
    if (!std::isfinite(value)) return;
    int i = ParameterIndex(StringToHash(name), name);
    if (i >= 0) m_parameters[static_cast<size_t>(i)] = value;
}

void Animator::SetFloat(int nameHash, float value) {
    if (!std::isfinite(value)) return;
    int i = ParameterIndex(nameHash, {});
    if (i >= 0) m_parameters[static_cast<size_t>(i)] = value;
}

float Animator::GetFloat(std::string_view name) const {
    int i = ParameterIndex(StringToHash(name), name);
    return i >= 0 ? m_parameters[static_cast<size_t>(i)] : 0.0f;
}

float Animator::GetFloat(int nameHash) const {
    int i = ParameterIndex(nameHash, {});
    return i >= 0 ? m_parameters[static_cast<size_t>(i)] : 0.0f;
}

bool Animator::HasParameter(std::string_view name) const {
    EnsureController();
    // Asks the controller directly, because ParameterIndex would log a warning for a name that is
    // only being probed.
    return m_runtime && m_runtime->FindParameter(StringToHash(name)) >= 0;
}

// ---------------------------------------------------------------- queries

double Animator::StateSpeed(int layer, int state) const {
    const auto& s = m_runtime->layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
    int p = m_states[static_cast<size_t>(layer)][static_cast<size_t>(state)].speedParameter;
    double multiplier = p >= 0 ? m_parameters[static_cast<size_t>(p)] : 1.0;
    // The three factors multiply: a state speed of 2, a parameter of 0.5 and an animator speed of
    // 1 play at normal rate. A negative product plays backwards, and 0 holds the state.
    return static_cast<double>(s.speed) * multiplier * static_cast<double>(m_speed);
}

AnimatorStateInfo Animator::InfoOf(int layer, const Playback& p) const {
    AnimatorStateInfo info;
    if (p.state < 0) return info;
    const auto& s = m_runtime->layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(p.state)];
    const StateRuntime& r = m_states[static_cast<size_t>(layer)][static_cast<size_t>(p.state)];
    info.shortNameHash = s.nameHash;
    info.fullPathHash = s.fullPathHash;
    // Not wrapped: 5 seconds into a state of 2 seconds gives 2.5, the whole part counting finished
    // loops.
    info.normalizedTime = static_cast<float>(p.time / r.duration);
    info.length = s.clip ? s.clip->length() : 0.0f;
    info.speed = s.speed;
    info.speedMultiplier = r.speedParameter >= 0 ? m_parameters[static_cast<size_t>(r.speedParameter)] : 1.0f;
    info.loop = s.clip && s.clip->isLooping();
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    EnsureController();
    if (!CheckLayer(layer)) return {};
    // During a fade this is still the state being left; the one coming in is reported by
    // GetNextAnimatorStateInfo.
    return InfoOf(layer, m_layers[static_cast<size_t>(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    EnsureController();
    if (!CheckLayer(layer)) return {};
    const LayerRuntime& lr = m_layers[static_cast<size_t>(layer)];
    // Outside a fade there is no next state, and the default info is returned.
    return lr.inTransition ? InfoOf(layer, lr.next) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
    EnsureController();
    return CheckLayer(layer) && m_layers[static_cast<size_t>(layer)].inTransition;
}

const AnimationClip* Animator::GetCurrentClip(int layer) const {
    EnsureController();
    if (!CheckLayer(layer)) return nullptr;
    int state = m_layers[static_cast<size_t>(layer)].current.state;
    if (state < 0) return nullptr;
    int clip = m_states[static_cast<size_t>(layer)][static_cast<size_t>(state)].clip;
    // Null for a bad layer, a layer without states or a state without a clip.
    return clip >= 0 ? m_clips[static_cast<size_t>(clip)] : nullptr;
}

bool Animator::HasState(int layer, int stateHash) const {
    EnsureController();
    return m_runtime && m_runtime->FindState(layer, stateHash) >= 0;
}

int Animator::layerCount() const {
    EnsureController();
    return static_cast<int>(m_layers.size());
}

std::string Animator::GetLayerName(int layer) const {
    EnsureController();
    return CheckLayer(layer) ? m_runtime->layers()[static_cast<size_t>(layer)].name : std::string();
}

int Animator::GetLayerIndex(const std::string& layerName) const {
    EnsureController();
    return m_runtime ? m_runtime->FindLayer(layerName) : -1;
}

float Animator::GetLayerWeight(int layer) const {
    EnsureController();
    return CheckLayer(layer) ? m_layers[static_cast<size_t>(layer)].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    EnsureController();
    // The base layer always shows fully.
    if (CheckLayer(layer) && layer > 0) m_layers[static_cast<size_t>(layer)].weight = Mathf::Clamp01(weight);
}

// ---------------------------------------------------------------- advancing

void Animator::Update(float deltaTime) {
    EnsureController();
    if (!m_runtime || m_layers.empty()) return;
    if (m_updating) {
        Debug::LogWarning("Animator on '" + name() + "': Update called from its own animation event, ignored");
        return;
    }
    // An infinite or NaN step would spoil the state times for good, so it counts as no time
    // passing.
    if (!std::isfinite(deltaTime)) deltaTime = 0.0f;
    m_updating = true;
    // Binding waits for the first update after a build, so changing the controller several times
    // in a frame binds once.
    if (!m_bound) Rebind();
    for (int l = 0; l < static_cast<int>(m_layers.size()); ++l)
        if (m_layers[static_cast<size_t>(l)].request.pending) ApplyRequest(l);
    m_fired.clear();
    Advance(deltaTime);
    Evaluate();
    m_evaluatedFrame = Time::frameCount();
    m_updating = false;
    // Runs after Evaluate has applied the pose, so the actions see the object as posed for this
    // frame.
    if (!m_fired.empty()) DispatchEvents();
}

void Animator::Advance(float deltaTime) {
    for (int l = 0; l < static_cast<int>(m_layers.size()); ++l) {
        LayerRuntime& lr = m_layers[static_cast<size_t>(l)];
        if (lr.current.state < 0) continue;
        // The time before the step is kept because events and exit times are found by what lies
        // between the two.
        double before = lr.current.time;
        lr.current.time += deltaTime * StateSpeed(l, lr.current.state);
        CollectEvents(l, lr.current, before);
        if (lr.inTransition) {
            double nextBefore = lr.next.time;
            lr.next.time += deltaTime * StateSpeed(l, lr.next.state);
            // Both states of a fade fire their events.
            CollectEvents(l, lr.next, nextBefore);
            // The fade follows the animator's speed but not the speed of either state. The
            // absolute value lets it finish during backwards playback, and an animator speed of 0
            // freezes it.
            lr.fadeElapsed += std::abs(deltaTime * m_speed);
            if (lr.fadeElapsed >= lr.fadeDuration) {
                lr.current = lr.next;
                lr.next = Playback{};
                lr.inTransition = false;
            }
        } else {
            // Exit times are looked at only when no fade was running at the start of this step, so
            // they cannot interrupt one.
            CheckExitTransitions(l, before);
        }
    }
}

void Animator::CheckExitTransitions(int layer, double before) {
    LayerRuntime& lr = m_layers[static_cast<size_t>(layer)];
    const auto& state = m_runtime->layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(lr.current.state)];
    if (state.transitions.empty()) return;
    double duration = m_states[static_cast<size_t>(layer)][static_cast<size_t>(lr.current.state)].duration;
    // Both ends are expressed in durations, the unit of exitTime. In a 2 second state, a step from
    // 1.7 to 1.9 seconds covers 0.85 to 0.95 and so reaches an exit time of 0.9.
    double from = before / duration;
    double to = lr.current.time / duration;
    // Exit time is reached moving forwards only; a state played backwards or held never leaves by it.
    if (!(to > from)) return;
    // The first match in list order is taken, even if a later entry has an earlier exit time.
    for (const auto& t : state.transitions) {
        if (from <= t.exitTime && to >= t.exitTime) {
            // A duration that is not fixed is a fraction of the state being left, as in
            // ApplyRequest.
            float seconds = t.fixedDuration ? t.duration : t.duration * static_cast<float>(duration);
            StartTransition(layer, t.destination, seconds, t.offset);
            return;
        }
    }
}

void Animator::CollectEvents(int layer, const Playback& p, double from) {
    int clipIndex = m_states[static_cast<size_t>(layer)][static_cast<size_t>(p.state)].clip;
    if (clipIndex < 0) return;
    const AnimationClip* clip = m_clips[static_cast<size_t>(clipIndex)];
    const auto& events = clip->events();
    double to = p.time;
    // Without movement there is nothing to cross, so a held state does not repeat its events.
    if (events.empty() || from == to) return;
    double length = clip->length();
    bool forward = to > from;
    // Forwards an event fires on [from, to), backwards on (to, from]: consecutive advances
    // partition the timeline, so an event is never fired twice or skipped.
    auto crossed = [&](double t) { return forward ? (t >= from && t < to) : (t <= from && t > to); };
    // Without looping, event times are compared with the state time directly, with no loop offset.
    if (!clip->isLooping() || length <= kMinDuration) {
        for (const auto& e : events)
            if (crossed(e.time)) m_fired.push_back({&e});
        return;
    }
    // These are the numbers of the first and last loop touched. In a 2 second clip, a step from
    // 1.9 to 2.3 touches loops 0 and 1, so an event at 0.1 is tested at 0.1 and at 2.1, and the
    // second one fires.
    double lo = std::floor(std::min(from, to) / length);
    double hi = std::floor(std::max(from, to) / length);
    // Keep the loops nearest to where playback ends up; counting with an integer also ends the
    // walk for times so large that adding one loop no longer changes them.
    int loops = static_cast<int>(std::min(hi - lo, static_cast<double>(kMaxEventLoops)));
    // Loops are visited in playing order, so events are collected in the order they are crossed.
    // Backwards, both the loops and the events inside each loop run in reverse.
    if (forward) {
        for (int n = loops; n >= 0; --n)
            for (const auto& e : events)
                if (crossed((hi - n) * length + e.time)) m_fired.push_back({&e});
    } else {
        for (int n = loops; n >= 0; --n)
            for (auto it = events.rbegin(); it != events.rend(); ++it)
                if (crossed((lo + n) * length + it->time)) m_fired.push_back({&*it});
    }
}

void Animator::SampleInto(int layer, const Playback& p, std::vector<float>& values, std::vector<uint32_t>& mask,
                          uint32_t stamp) {
    int clipIndex = m_states[static_cast<size_t>(layer)][static_cast<size_t>(p.state)].clip;
    // A state without a clip stamps no channel, so Evaluate lets whatever lies below show through.
    if (clipIndex < 0) return;
    const AnimationClip* clip = m_clips[static_cast<size_t>(clipIndex)];
    float t = static_cast<float>(SampleTime(clip, p.time));
    const auto& curves = clip->curves();
    const auto& channels = m_bindings.ChannelsOf(clipIndex);
    for (size_t i = 0; i < curves.size(); ++i) {
        // channels runs parallel to the clip's curves; a negative entry means that the curve has
        // no channel, and it is skipped.
        int ch = channels[i];
        if (ch < 0) continue;
        values[static_cast<size_t>(ch)] = curves[i].curve.Evaluate(t);
        mask[static_cast<size_t>(ch)] = stamp;
    }
}

void Animator::Evaluate() {
    if (m_pose.empty()) return;
    // Starting from the defaults each time means that a channel no layer animates any more returns
    // to its default instead of keeping its last value.
    std::copy(m_bindings.defaults().begin(), m_bindings.defaults().end(), m_pose.begin());
    for (int l = 0; l < static_cast<int>(m_layers.size()); ++l) {
        const LayerRuntime& lr = m_layers[static_cast<size_t>(l)];
        float w = l == 0 ? 1.0f : lr.weight;
        if (lr.current.state < 0 || w <= 0.0f) continue;
        // Stamps instead of clearing masks: a channel belongs to this sample when its mask equals the stamp.
        uint32_t stampA = ++m_stamp;
        uint32_t stampB = ++m_stamp;
        SampleInto(l, lr.current, m_sampleA, m_maskA, stampA);
        float b = 0.0f;
        if (lr.inTransition) {
            SampleInto(l, lr.next, m_sampleB, m_maskB, stampB);
            // The fraction of the fade that has passed: 0 shows the current state, 1 the next.
            b = lr.fadeDuration > 0.0f ? Mathf::Clamp01(lr.fadeElapsed / lr.fadeDuration) : 1.0f;
        }
        // What this layer shows where it animates, blended over the layers below by its weight.
        for (size_t ch = 0; ch < m_pose.size(); ++ch) {
            bool inA = m_maskA[ch] == stampA;
            bool inB = lr.inTransition && m_maskB[ch] == stampB;
            if (!inA && !inB) continue;
            float below = m_pose[ch];
            float value;
            // A state that does not animate the channel is replaced by the value from below. With
            // 10 in A only, 4 below and b at 0.25, the value is 8.5, and a layer weight of 0.5
            // then gives 6.25.
            if (inA && inB)
                value = m_sampleA[ch] + (m_sampleB[ch] - m_sampleA[ch]) * b;
            else if (inA)
                value = m_sampleA[ch] + (below - m_sampleA[ch]) * b;
            else
                value = below + (m_sampleB[ch] - below) * b;
            m_pose[ch] = below + (value - below) * w;
        }
    }
    // Written once, after all layers are blended, so no partly blended pose reaches the object.
    m_bindings.Apply(m_pose.data());
}

void Animator::DispatchEvents() {
    // Actions may replace the controller or destroy this animator: keep the clips alive and stop
    // when the object goes away.
    std::shared_ptr<AnimatorController> keep = m_runtime;
    Ref<Animator> self(this);
    std::vector<FiredEvent> fired;
    // The list is moved to a local one so that an action which leads to another Update can refill
    // m_fired without disturbing this loop.
    fired.swap(m_fired);
    for (const FiredEvent& f : fired) {
        // Checked before every event, since the action before it may have destroyed or deactivated
        // the object. self comes first because the other tests go through this animator.
        if (!self || !gameObject()->activeInHierarchy() || gameObject()->IsDestroying()) break;
        InvokeAction(gameObject(), f.event->functionName, f.event->argument);
    }
    // Members may be touched only if the animator still exists. Handing the emptied vector back
    // reuses its storage next time, unless m_fired holds new events.
    if (self) {
        fired.clear();
        if (m_fired.empty()) m_fired.swap(fired);
    }
}

}  // namespace engine
