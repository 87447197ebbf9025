/*
 * Keeps three function tables indexed by state and makes at most one change per Update. SetState
 * only stores a request, so the latest one before an Update wins, and asking for the current state
 * cancels a pending change. Valid states run from 0 to nStates - 1.
 */
#include "game/flow/StateMachine.h"

#include <cassert>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace VTGameplay {

StateMachine::StateMachine(int nStates, bool debug)
    : m_debug(debug),
      m_onEnterFunc(static_cast<size_t>(nStates > 0 ? nStates : 0)),
      m_onExitFunc(static_cast<size_t>(nStates > 0 ? nStates : 0)),
      m_onUpdateFunc(static_cast<size_t>(nStates > 0 ? nStates : 0)) {}

void StateMachine::RegisterState(int state, Function onEnter, Function onUpdate, Function onExit) {
    assert(Valid(state));
    if (!Valid(state)) return;
    m_onEnterFunc[state] = std::move(onEnter);
    m_onUpdateFunc[state] = std::move(onUpdate);
    m_onExitFunc[state] = std::move(onExit);
}

void StateMachine::SetState(int state) {
    m_NextState = state;
    if (m_debug) engine::Debug::Log("SET From " + std::to_string(m_currentState) + " to " + std::to_string(state));
}

void StateMachine::Update() { Update(engine::Time::deltaTime()); }

void StateMachine::Update(float deltaTime) {
    m_time += deltaTime;
    if (m_currentState != m_NextState) {
        if (m_currentState >= 0 && Valid(m_currentState)) Execute(m_onExitFunc[m_currentState]);
        if (m_debug)
            engine::Debug::Log("From " + std::to_string(m_currentState) + " to " + std::to_string(m_NextState));
        // Read after the exit function: a SetState made there decides the target.
        int next = m_NextState;
        m_lastState = m_currentState;
        m_currentState = next;
        // An out-of-range state is a programming error; in release builds the machine just idles.
        assert(Valid(m_currentState));
        // A SetState made in the enter function waits for the next Update; this state's frame
        // function runs once before that.
        if (Valid(m_currentState)) Execute(m_onEnterFunc[m_currentState]);
        // Cleared after the enter function, which therefore still reads the time of the state just
        // left.
        m_time = 0.0f;
    }
    if (Valid(m_currentState)) Execute(m_onUpdateFunc[m_currentState]);
}

}  // namespace VTGameplay
