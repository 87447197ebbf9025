#pragma once
// The small table-driven state machine every street actor runs. Changes requested with SetState
// are carried out by the next Update (old exit, new enter, new frame function, all in that call),
// so a change asked for from an event handler or a physics callback lands at a known point of the
// owner's frame.
#include <functional>
#include <type_traits>
#include <vector>

namespace VTGameplay {

class StateMachine {
public:
    using Function = std::function<void()>;

    // nStates: the owner's COUNT member. Debug logging off.
    template <class E, class = std::enable_if_t<std::is_enum_v<E>>>
    explicit StateMachine(E nStates) : StateMachine(static_cast<int>(nStates), false) {}
    StateMachine(int nStates, bool debug);

    // Note the order: enter, frame, exit. Registering again overwrites all three.
    void RegisterState(int state, Function onEnter, Function onUpdate, Function onExit);
    template <class E, class = std::enable_if_t<std::is_enum_v<E>>>
    void RegisterState(E state, Function onEnter, Function onUpdate, Function onExit) {
        RegisterState(static_cast<int>(state), std::move(onEnter), std::move(onUpdate), std::move(onExit));
    }

    void SetState(int state);
    template <class E, class = std::enable_if_t<std::is_enum_v<E>>>
    void SetState(E state) {
        SetState(static_cast<int>(state));
    }

    bool IsState(int state) const { return m_currentState == state; }
    template <class E, class = std::enable_if_t<std::is_enum_v<E>>>
    bool IsState(E state) const {
        return IsState(static_cast<int>(state));
    }

    int GetState() const { return m_currentState; }
    int GetLastState() const { return m_lastState; }
    float GetStateTime() const { return m_time; }
    int GetNextState() const { return m_NextState; }

    // Advances the machine by the current frame time; the owner calls it once per frame.
    void Update();
    // Same, with an explicit frame time (tests, owners with their own clock).
    void Update(float deltaTime);

    static void Execute(const Function& f) {
        if (f) f();
    }

    int m_currentState = -1;  // state whose functions run; -1 until the first change
    int m_NextState = -1;     // requested state; equal to m_currentState when nothing is pending
    int m_lastState = -1;     // state left by the most recent change
    bool m_debug = false;     // log requests and changes

private:
    bool Valid(int state) const { return state >= 0 && state < static_cast<int>(m_onEnterFunc.size()); }

    std::vector<Function> m_onEnterFunc;   // enter function per state
    std::vector<Function> m_onExitFunc;    // exit function per state
    std::vector<Function> m_onUpdateFunc;  // frame function per state
    float m_time = 0.0f;                   // seconds spent in the current state
};

}  // namespace VTGameplay
