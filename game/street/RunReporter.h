#pragma once
// Prints one line per gameplay event of a headless run (with the game time) and a summary.
#include <map>
#include <string>

#include "engine/core/Behaviour.h"

class RunReporter : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    int levelsCompleted() const { return m_levelsCompleted; }
    int binsEmptied() const { return m_binsEmptied; }
    int restarts() const { return m_restarts; }
    void PrintSummary() const;

private:
    void Print(const std::string& what) const;
    void OnGameStarted();
    void OnLevelComplete();
    void OnRestarted();

    std::map<int64_t, int> m_hookState;   // instance id -> last seen state
    std::map<int64_t, bool> m_trashInside;
    std::string m_liveCamera;
    int m_levelsCompleted = 0;
    int m_binsEmptied = 0;
    int m_restarts = 0;
    int m_hooks = 0;
    int m_pedestrians = 0;
};
