#pragma once
// The street's reward loop: pays score and coins for every bin and mailbox emptied into the truck
// (once per emptying), takes score for a walker knocked over, and at the finish gives the level's
// experience and bonus, closes the score table and keeps the level's results for the screens.
// Earnings are data (Resources/Data/Earnings.json). It also plays the reward sounds and haptics,
// records a play at each level start and unlocks a truck colour at each experience level gained.
#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Vector3.h"
#include "game/street/EarningsData.h"
#include "services/MonoSingleton.h"

namespace engine {
class GameObject;
}

class StreetRewards : public VTCore::Utils::MonoSingleton<StreetRewards> {
public:
    enum class Kind { Bin, MailBox, Pedestrian };

    // One payment (a walker's is a negative score and no coins).
    struct Payment {
        Kind kind = Kind::Bin;
        std::string name;          // the object's name
        engine::Vector3 position;  // where it happened, in the world
        int score = 0;
        int64_t coins = 0;
        int totalScore = 0;      // the run's score after it
        int64_t totalCoins = 0;  // the bank's balance after it
    };

    // What one level's run came to.
    struct LevelResult {
        int level = -1;  // from 0; -1 in the designed street
        int binsEmptied = 0, binsTotal = 0;
        int mailboxesEmptied = 0, mailboxesTotal = 0;
        int bonusScore = 0;
        int64_t bonusCoins = 0;
        int64_t coinsEarned = 0;  // everything the run paid in, bonus and level-up rewards included
        int score = 0;            // the run's final score
        int bestScore = 0;        // the best after this run
        bool newRecord = false;   // the best rose with this run
        int xpGiven = 0;
        int xpLevel = 0;    // the experience level after it
        int64_t coins = 0;  // the bank's balance after it
        // Every bin and every mailbox of the level emptied.
        bool clean() const { return binsEmptied >= binsTotal && mailboxesEmptied >= mailboxesTotal; }
    };

    static inline engine::Event<const Payment&> Paid;
    static inline engine::Event<const LevelResult&> LevelRewarded;  // after the level's rewards are in

    static constexpr const char* EARNINGS_PATH = "Data/Earnings";

    void Init() override;
    void OnEnable() override;
    void OnDisable() override;

    const EarningsData& earnings() const { return m_earnings; }
    // The run in progress (before the finish) or the last finished one.
    const LevelResult& current() const { return m_run; }
    const LevelResult& lastResult() const { return m_last; }
    bool hasResult() const { return m_hasResult; }

    // Counts the level's bins and mailboxes and opens a new run (at each game start).
    void BeginRun();

    template <class V>
    void Reflect(V& v) {
        VTCore::Utils::MonoSingleton<StreetRewards>::Reflect(v);
        v.Field("m_earningsPath", m_earningsPath);
    }

private:
    void OnGameStarted();
    void OnObjectEmptied(engine::GameObject* what);
    void OnPedestrianKnockedOver(engine::GameObject* who);
    void OnLevelComplete();
    void OnLevelUp(int level, int reward);
    void UnlockNextColour();

    std::string m_earningsPath = EARNINGS_PATH;  // resource path of the earnings record
    EarningsData m_earnings;                     // loaded at Init
    LevelResult m_run;                           // the run in progress
    LevelResult m_last;                          // the last finished run
    bool m_hasResult = false;                    // a run was finished since start-up
    bool m_runOpen = false;                      // between a game start and its finish
    bool m_subscribed = false;
};
