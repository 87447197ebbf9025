#pragma once
// The desktop keyboard: raises the same hub events as the game screen's buttons while a run is
// going (from GameStarted until LevelComplete or GameOver).
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

class KeyboardInput : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    void GetInput();
    bool isPolling() const { return static_cast<bool>(m_routine); }

    template <class V>
    void Reflect(V& v) {
        engine::Behaviour::Reflect(v);
    }

private:
    void GameplayEvents_GameStarted();
    void GameplayEvents_LevelComplete();
    void GameplayEvents_GameOver();
    void StopPolling();
    engine::Routine Poll();
    void PressedKeys();
    void ReleasedKeys();

    engine::RoutineHandle m_routine;  // the running polling routine, or none
};
