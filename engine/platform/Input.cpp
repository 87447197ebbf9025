/*
 * Turns queued input events into a per-frame snapshot of keys, mouse, touches and typed text that
 * other code polls. The Queue functions append to one list in a shared static state. BeginFrame,
 * hooked to the start of the frame, clears the one-frame flags, applies the list in arrival order
 * and then raises the back-button event. The getters read that snapshot, so a queued event stays
 * invisible to them until BeginFrame has run. Nothing here takes a lock, so feeding and polling
 * belong on the same thread.
 */
#include "engine/platform/Input.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/World.h"

namespace engine {

Event<> Input::backButtonPressed;

namespace {

// One pending event; kind decides which fields count. code holds the key, mouse button or finger
// id, and pos a position or, for Scroll, a delta. The Queue functions fill it by position, so they
// depend on the field order.
struct Queued {
    enum Kind { Key, Mouse, MouseMove, Scroll, TouchEv, Text } kind;
    int code = 0;
    bool down = false;
    Vector2 pos;
    TouchPhase phase = TouchPhase::Began;
    std::string text;
};

constexpr int kKeys = static_cast<int>(KeyCode::COUNT);

// held, mouseHeld, mouse and pointer0 carry over between frames, while the down and up arrays,
// scroll and text describe one frame and are emptied by BeginFrame.
struct State {
    std::array<bool, kKeys> held{}, down{}, up{};
    std::array<bool, 3> mouseHeld{}, mouseDown{}, mouseUp{};
    Vector2 mouse;
    Vector2 scroll;
    std::vector<Touch> touches;
    std::string text;
    std::vector<Queued> queue;
    Vector2 pointer0;  // last position of pointer 0 (mouse or finger 0)
};

// Built on first use, so it can be reached even during static initialization.
State& S() {
    static State s;
    return s;
}

// The constructor registers the module during static initialization. Its callback runs Reset,
// which also empties the queue, so events queued before that point are lost.
struct Registrar {
    Registrar() {
        World::RegisterModule({"input",
                               [](World& w) {
                                   Input::Reset();
                                   w.AddHook(
                                       FramePhase::FrameBegin, [] { Input::BeginFrame(); }, HookOrder::InputFrame);
                               },
                               nullptr, ModuleOrder::Input});
    }
} g_registrar;

}  // namespace

// Rejects None and COUNT, which keeps the array index inside kKeys.
static bool ValidKey(KeyCode k) { return static_cast<int>(k) > 0 && static_cast<int>(k) < kKeys; }

bool Input::GetKey(KeyCode k) { return ValidKey(k) && S().held[static_cast<int>(k)]; }
bool Input::GetKeyDown(KeyCode k) { return ValidKey(k) && S().down[static_cast<int>(k)]; }
bool Input::GetKeyUp(KeyCode k) { return ValidKey(k) && S().up[static_cast<int>(k)]; }
bool Input::anyKey() {
    auto& s = S();
    return std::any_of(s.held.begin(), s.held.end(), [](bool b) { return b; }) ||
           std::any_of(s.mouseHeld.begin(), s.mouseHeld.end(), [](bool b) { return b; });
}
bool Input::anyKeyDown() {
    auto& s = S();
    return std::any_of(s.down.begin(), s.down.end(), [](bool b) { return b; }) ||
           std::any_of(s.mouseDown.begin(), s.mouseDown.end(), [](bool b) { return b; });
}
bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && S().mouseHeld[b]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && S().mouseDown[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && S().mouseUp[b]; }
Vector2 Input::mousePosition() { return S().mouse; }
Vector2 Input::mouseScrollDelta() { return S().scroll; }
int Input::touchCount() { return static_cast<int>(S().touches.size()); }
// An index out of range gives a default Touch, whose phase is Began, so compare with touchCount
// first.
Touch Input::GetTouch(int i) {
    auto& t = S().touches;
    return i >= 0 && i < static_cast<int>(t.size()) ? t[i] : Touch{};
}
const std::vector<Touch>& Input::touches() { return S().touches; }
const std::string& Input::inputString() { return S().text; }

// The mouse is also listed in the frame of its release, when mouseHeld is already false. Fingers
// are shifted by one to keep id 0 for the mouse: finger 2 becomes id 3, although GetPointer takes
// it as index 2.
std::vector<Pointer> Input::pointers() {
    std::vector<Pointer> out;
    auto& s = S();
    if (s.mouseHeld[0] || s.mouseDown[0] || s.mouseUp[0])
        out.push_back({0, s.mouse, s.mouseDown[0], s.mouseUp[0], s.mouseHeld[0]});
    for (auto& t : s.touches) {
        bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        out.push_back({1 + t.fingerId, t.position, t.phase == TouchPhase::Began, ended, !ended});
    }
    return out;
}

namespace {
const Touch* FingerTouch(int finger) {
    for (const Touch& t : S().touches)
        if (t.fingerId == finger) return &t;
    return nullptr;
}
bool Ended(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }
}  // namespace

bool Input::GetPointer(int index) {
    const Touch* t = FingerTouch(index);
    if (t && !Ended(*t)) return true;
    return index == 0 && S().mouseHeld[0];
}
bool Input::GetPointerDown(int index) {
    const Touch* t = FingerTouch(index);
    if (t && t->phase == TouchPhase::Began) return true;
    return index == 0 && S().mouseDown[0];
}
bool Input::GetPointerUp(int index) {
    const Touch* t = FingerTouch(index);
    if (t && Ended(*t)) return true;
    return index == 0 && S().mouseUp[0];
}
// Index 0 reads a remembered position that outlives its touch; other fingers have one only while
// their entry is in touches.
Vector2 Input::pointerPosition(int index) {
    if (index == 0) return S().pointer0;
    const Touch* t = FingerTouch(index);
    return t ? t->position : Vector2{};
}

void Input::QueueKey(KeyCode key, bool down) {
    S().queue.push_back({Queued::Key, static_cast<int>(key), down, {}, {}, {}});
}
void Input::QueueMouseButton(int b, bool down) { S().queue.push_back({Queued::Mouse, b, down, {}, {}, {}}); }
void Input::QueueMousePosition(Vector2 p) { S().queue.push_back({Queued::MouseMove, 0, false, p, {}, {}}); }
void Input::QueueScroll(Vector2 d) { S().queue.push_back({Queued::Scroll, 0, false, d, {}, {}}); }
void Input::QueueTouch(int finger, TouchPhase phase, Vector2 p) {
    S().queue.push_back({Queued::TouchEv, finger, false, p, phase, {}});
}
void Input::QueueText(const std::string& utf8) { S().queue.push_back({Queued::Text, 0, false, {}, {}, utf8}); }

// Held keys are dropped without setting their up flags, so no release is reported for them.
void Input::Reset() {
    auto q = std::move(S().queue);
    S() = State{};
    (void)q;
}

// Presses and releases are worked out against the held state as events are applied: a key pressed
// and released in one batch ends with down and up both true and held false.
void Input::BeginFrame() {
    auto& s = S();
    s.down.fill(false);
    s.up.fill(false);
    s.mouseDown.fill(false);
    s.mouseUp.fill(false);
    s.scroll = {};
    s.text.clear();
    // Touches that ended last frame go; the others become stationary until they move.
    s.touches.erase(
        std::remove_if(s.touches.begin(), s.touches.end(),
                       [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
        s.touches.end());
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    bool back = false;
    // The batch is moved out first, so events queued later, for instance by a back-button handler,
    // wait for the next frame.
    auto queue = std::move(s.queue);
    s.queue.clear();
    for (auto& e : queue) {
        switch (e.kind) {
            case Queued::Key:
                if (e.code <= 0 || e.code >= kKeys) break;
                if (e.down && !s.held[e.code]) {
                    s.down[e.code] = true;
                    if (e.code == static_cast<int>(KeyCode::Escape)) back = true;
                }
                if (!e.down && s.held[e.code]) s.up[e.code] = true;
                s.held[e.code] = e.down;
                break;
            case Queued::Mouse:
                if (e.code < 0 || e.code >= 3) break;
                if (e.down && !s.mouseHeld[e.code]) s.mouseDown[e.code] = true;
                if (!e.down && s.mouseHeld[e.code]) s.mouseUp[e.code] = true;
                s.mouseHeld[e.code] = e.down;
                break;
            case Queued::MouseMove:
                s.mouse = e.pos;
                s.pointer0 = e.pos;
                break;
            case Queued::Scroll:
                s.scroll += e.pos;
                break;
            case Queued::Text:
                s.text += e.text;
                break;
            case Queued::TouchEv: {
                if (e.code == 0) s.pointer0 = e.pos;
                auto it = std::find_if(s.touches.begin(), s.touches.end(),
                                       [&](const Touch& t) { return t.fingerId == e.code; });
                // A Began for a finger still listed restarts its entry in place, so touches holds
                // at most one entry per finger.
                if (e.phase == TouchPhase::Began || it == s.touches.end()) {
                    if (it == s.touches.end()) {
                        s.touches.push_back({e.code, e.pos, {}, TouchPhase::Began});
                    } else {
                        *it = {e.code, e.pos, {}, TouchPhase::Began};
                    }
                } else {
                    // Deltas add up over several moves in one batch: x going from 10 to 14 to 20
                    // gives 4 + 6 = 10.
                    it->deltaPosition += e.pos - it->position;
                    it->position = e.pos;
                    // A touch that began this frame keeps Began until the next one.
                    if (it->phase != TouchPhase::Began || e.phase == TouchPhase::Ended ||
                        e.phase == TouchPhase::Canceled)
                        it->phase = e.phase;
                }
                break;
            }
        }
    }
    // Raised after the whole batch, so handlers see the finished state, and at most once per frame
    // however often Escape went down.
    if (back) backButtonPressed.Raise();
}

}  // namespace engine
