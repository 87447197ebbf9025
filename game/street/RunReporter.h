#pragma once
// Prints one line per gameplay event of a headless run (with the game time) and a summary.
#include <map>

namespace engine {
class CameraBrain;
}
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/street/StreetRewards.h"

class RunReporter : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    int levelsCompleted() const { return m_levelsCompleted; }
    int binsEmptied() const { return m_binsEmptied; }
    int restarts() const { return m_restarts; }
    int pedestriansKnockedOver() const { return m_pedestrians; }
    int propsStruck() const { return m_propsStruck; }
    void PrintSummary() const;

private:
    void Print(const std::string& what) const;
    void OnGameStarted();
    void OnLevelComplete();
    void OnRestarted();
    void OnPaid(const StreetRewards::Payment& pay);
    void OnLevelRewarded(const StreetRewards::LevelResult& result);

    // Looked up once: the actors of a level do not come and go while it runs.
    std::vector<engine::Ref<class HookableComponent>> m_hookables;
    std::vector<engine::Ref<class DestroyableComponent>> m_props;
    engine::Ref<engine::CameraBrain> m_brain;
    bool m_looked = false;
    std::map<int64_t, int> m_hookState;  // instance id -> last seen state
    std::map<int64_t, bool> m_trashInside;
    std::map<int64_t, bool> m_propStruck;  // instance id -> struck when last seen
    std::string m_liveCamera;
    int m_levelsCompleted = 0;
    int m_binsEmptied = 0;
    int m_restarts = 0;
    int m_paid = 0;  // bins and mailboxes paid for
    int m_hooks = 0;
    int m_pedestrians = 0;
    int m_propsStruck = 0;
};
