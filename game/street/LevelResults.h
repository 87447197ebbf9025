#pragma once
// The level-complete screen's account of the run, from the reward loop: bins and mailboxes
// emptied of the level's, coins earned, score and best, "NEW RECORD" (with its sound) when the
// best rose, and "The street is clean." only when nothing was left full.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/street/StreetRewards.h"

namespace engine {
class Text;
}

class LevelResults : public engine::Behaviour {
public:
    static constexpr const char* CLEAN = "The street is clean.";

    void Start() override;
    // The subtitle for a result: CLEAN, or what was left full.
    static std::string Verdict(const StreetRewards::LevelResult& r);

    template <class V>
    void Reflect(V& v) {
        engine::Behaviour::Reflect(v);
        v.Field("m_subtitle", m_subtitle);
        v.Field("m_binsText", m_binsText);
        v.Field("m_coinsText", m_coinsText);
        v.Field("m_scoreText", m_scoreText);
        v.Field("m_recordTag", m_recordTag);
    }

private:
    engine::Ref<engine::Text> m_subtitle;         // the verdict
    engine::Ref<engine::Text> m_binsText;         // "BINS 4 OF 5   MAILBOXES 3 OF 3"
    engine::Ref<engine::Text> m_coinsText;        // "COINS +111"
    engine::Ref<engine::Text> m_scoreText;        // "SCORE 185   BEST 185"
    engine::Ref<engine::GameObject> m_recordTag;  // "NEW RECORD", shown when the best rose
};
