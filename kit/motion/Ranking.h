#pragma once
// The shared ranking: every RankedPlayer, ordered by points. Changes only mark the list; the
// re-sort and the RankingChanged event happen once per frame, late, however many changes came.
#include <vector>

#include "engine/core/Event.h"
#include "services/MonoSingleton.h"

namespace VTGameplay {

class RankedPlayer;

class Ranking : public VTCore::Utils::MonoSingleton<Ranking> {
public:
    void Init() override {}
    void LateUpdate() override;

    // Appends a participant not yet present and marks the list changed.
    static void RegisterElement(RankedPlayer* player);
    // Removes a participant without re-sorting.
    static void DeregisterElement(RankedPlayer* player);
    // Marks the list for a re-sort at the end of this frame.
    static void ScoreChanged();
    static void Clear() { s_ranking.clear(); }
    static void SendRankingChangedEvent();
    // < 0 when x ranks before y: more points first; among equals the local player, then names in
    // descending order.
    static int Compare(const RankedPlayer* x, const RankedPlayer* y);

    static const std::vector<RankedPlayer*>& RankedPlayers() { return s_ranking; }
    bool scoreChanged() const { return m_scoreChanged; }

    static inline engine::Event<> RankingChanged;

    template <class V>
    void Reflect(V& v) {
        MonoSingleton<Ranking>::Reflect(v);
    }

private:
    // Outlives the singleton and scene changes; participants leave it when they are destroyed.
    static inline std::vector<RankedPlayer*> s_ranking;
    bool m_scoreChanged = false;  // a re-sort is due this frame
};

}  // namespace VTGameplay
