/*
 * Keeps the participants in one static list and sorts it lazily. Joining or changing points sets a
 * flag on the singleton, and LateUpdate sorts, raises the event and clears the flag. Without an
 * instance the flag is not set, though the list still takes entries.
 */
#include "kit/motion/Ranking.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Reflect.h"
#include "kit/motion/RankedPlayer.h"

ENGINE_REGISTER_COMPONENT(VTGameplay::Ranking)

namespace VTGameplay {

namespace {
// Culture-style order: letters compare without regard to case first, case only breaks ties.
int CompareNames(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        int ca = std::tolower(static_cast<unsigned char>(a[i])), cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    // Reached only when the names differ at most in case; the byte comparison then decides,
    // putting "Anna" before "anna".
    int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}
}  // namespace

void Ranking::RegisterElement(RankedPlayer* player) {
    if (!player || std::find(s_ranking.begin(), s_ranking.end(), player) != s_ranking.end()) return;
    s_ranking.push_back(player);
    ScoreChanged();
}

void Ranking::DeregisterElement(RankedPlayer* player) {
    // Removing an entry leaves the others in order, so no re-sort is needed.
    s_ranking.erase(std::remove(s_ranking.begin(), s_ranking.end(), player), s_ranking.end());
}

void Ranking::ScoreChanged() {
    if (Ranking* ranking = Instance()) ranking->m_scoreChanged = true;
}

void Ranking::SendRankingChangedEvent() {
    if (!RankingChanged.empty()) RankingChanged.Raise();
}

int Ranking::Compare(const RankedPlayer* x, const RankedPlayer* y) {
    if (y->Points() != x->Points()) return y->Points() < x->Points() ? -1 : 1;
    if (x == y) return 0;
    // Two local players fall through to the names: answering -1 both ways would break the sort.
    if (x->IsLocalPlayer() != y->IsLocalPlayer()) return x->IsLocalPlayer() ? -1 : 1;
    // The swapped arguments give descending names: with equal points, "Zoe" ranks before "Adam".
    return CompareNames(y->Name(), x->Name());
}

void Ranking::LateUpdate() {
    if (!m_scoreChanged) return;
    std::sort(s_ranking.begin(), s_ranking.end(),
              [](const RankedPlayer* x, const RankedPlayer* y) { return Compare(x, y) < 0; });
    SendRankingChangedEvent();
    m_scoreChanged = false;
}

}  // namespace VTGameplay
