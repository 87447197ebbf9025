/*
 * Reports a run from two sources: subscribed events for payments, level results and restarts, and
 * a per-frame comparison for hooks, bins, props and the live camera. Update keeps the last seen
 * state of each object by instance id and prints when the current one differs. A change that comes
 * and goes between two updates is therefore not noticed. The counters gathered on the way feed
 * PrintSummary.
 */
#include "game/street/RunReporter.h"

#include <cstdio>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "game/flow/GameplayEvents.h"
#include "game/flow/LevelFlow.h"
#include "game/street/Bin.h"
#include "game/street/DestroyableComponent.h"
#include "game/street/PedestrianBot.h"

using namespace engine;
using States = HookableComponent::States;

void RunReporter::OnEnable() {
    GameplayEvents::GameStarted.Add(this, &RunReporter::OnGameStarted);
    GameplayEvents::LevelComplete.Add(this, &RunReporter::OnLevelComplete);
    GameplayEvents::RestartedGame.Add(this, &RunReporter::OnRestarted);
    StreetRewards::Paid.Add(this, &RunReporter::OnPaid);
    StreetRewards::LevelRewarded.Add(this, &RunReporter::OnLevelRewarded);
}

// Mirrors OnEnable entry for entry; a subscription left behind would still call this object after
// it was disabled.
void RunReporter::OnDisable() {
    GameplayEvents::GameStarted.Remove(this, &RunReporter::OnGameStarted);
    GameplayEvents::LevelComplete.Remove(this, &RunReporter::OnLevelComplete);
    GameplayEvents::RestartedGame.Remove(this, &RunReporter::OnRestarted);
    StreetRewards::Paid.Remove(this, &RunReporter::OnPaid);
    StreetRewards::LevelRewarded.Remove(this, &RunReporter::OnLevelRewarded);
}

void RunReporter::OnPaid(const StreetRewards::Payment& pay) {
    char line[256];
    if (pay.kind == StreetRewards::Kind::Pedestrian) {
        // The + flag prints the sign either way, so a penalty of 50 reads -50 and a gain +50. A
        // name too long for the buffer is cut off, not overrun.
        std::snprintf(line, sizeof line, "score %+d for %s: score %d, coins %lld", pay.score, pay.name.c_str(),
                      pay.totalScore, static_cast<long long>(pay.totalCoins));
    } else {
        ++m_paid;
        std::snprintf(line, sizeof line, "emptied %s: +%d score, +%lld coins: score %d, coins %lld", pay.name.c_str(),
                      pay.score, static_cast<long long>(pay.coins), pay.totalScore,
                      static_cast<long long>(pay.totalCoins));
    }
    Print(line);
}

void RunReporter::OnLevelRewarded(const StreetRewards::LevelResult& r) {
    char line[400];
    std::snprintf(line, sizeof line,
                  "level totals: bins %d/%d, mailboxes %d/%d, bonus %d score %lld coins, earned %lld coins, "
                  "score %d, best %d%s, xp +%d (level %d), coins %lld",
                  r.binsEmptied, r.binsTotal, r.mailboxesEmptied, r.mailboxesTotal, r.bonusScore,
                  static_cast<long long>(r.bonusCoins), static_cast<long long>(r.coinsEarned), r.score, r.bestScore,
                  r.newRecord ? " (new record)" : "", r.xpGiven, r.xpLevel, static_cast<long long>(r.coins));
    Print(line);
}

void RunReporter::Print(const std::string& what) const {
    std::printf("[%8.2f] %s\n", Time::time(), what.c_str());
    // Flushed per line so that the output shows up at once through a pipe and is not lost if the
    // run ends abruptly.
    std::fflush(stdout);
}

void RunReporter::OnGameStarted() { Print("game started"); }

// Levels are counted from 0 inside and from 1 in print, so loaded level 0 reads "level 1". A
// negative value gives the line without a number.
void RunReporter::OnLevelComplete() {
    ++m_levelsCompleted;
    // In the game of levels: the level whose pieces are loaded is the one just finished.
    if (LevelFlow::Exist() && LevelFlow::Instance()->loadedLevel() >= 0)
        Print("level complete: level " + std::to_string(LevelFlow::Instance()->loadedLevel() + 1));
    else
        Print("level complete");
}

void RunReporter::OnRestarted() {
    ++m_restarts;
    Print("restarted");
}

void RunReporter::Update() {
    World* w = World::Current();
    // Until the level's actors exist (the scene loads at the end of the first frame), look again;
    // and when a level's pieces were replaced by the next level's.
    bool replaced = false;
    // A reference whose object was destroyed tests false, and one such hookable is enough to start
    // a new search.
    for (auto& ref : m_hookables) replaced = replaced || !ref;
    // While no hookable is found, the search through the whole world is repeated only on every
    // 30th frame.
    if (!m_looked || replaced || (m_hookables.empty() && Time::frameCount() % 30 == 0)) {
        m_looked = true;
        m_hookables.clear();
        for (HookableComponent* h : w->FindObjectsOfType<HookableComponent>(true)) m_hookables.emplace_back(h);
        for (DestroyableComponent* d : w->FindObjectsOfType<DestroyableComponent>(true)) m_props.emplace_back(d);
        m_brain = w->FindObjectOfType<CameraBrain>();
    }
    for (auto& ref : m_hookables) {
        HookableComponent* h = ref.get();
        if (!h) continue;
        // The id, unlike a place in the list, stays the same when the list is rebuilt, so a known
        // object is not reported anew.
        int64_t id = h->GetInstanceID();
        int now = h->stateMachine().GetState();
        auto it = m_hookState.find(id);
        // -1 marks an object not seen before, so one that is already hooked at first sight still
        // counts as a hook.
        int before = it == m_hookState.end() ? -1 : it->second;
        m_hookState[id] = now;
        if (now != before) {
            if (now == static_cast<int>(States::HOOKED)) {
                ++m_hooks;
                Print("hooked " + h->name());
            } else if (before == static_cast<int>(States::HOOKED)) {
                Print("freed " + h->name());
            }
            if (now == static_cast<int>(States::FINISH) && dynamic_cast<PedestrianBot*>(h)) {
                ++m_pedestrians;
                Print("pedestrian knocked over: " + h->name());
            }
        }
        if (auto* bin = dynamic_cast<Bin*>(h)) {
            bool inside = bin->trashInside();
            auto t = m_trashInside.find(id);
            // Counts only the change from inside to outside. The first sight of a bin just records
            // its value, and a change seen while the bin is in START is not taken for a throw.
            if (t != m_trashInside.end() && t->second && !inside &&
                bin->stateMachine().GetState() != static_cast<int>(States::START)) {
                ++m_binsEmptied;
                Print("trash thrown from " + h->name());
            }
            m_trashInside[id] = inside;
        }
    }
    for (auto& ref : m_props) {
        DestroyableComponent* d = ref.get();
        if (!d) continue;
        // A new id starts as false, so a prop already struck when first seen is reported. Being a
        // reference, it also stores the new value below; a prop that is reset and struck again
        // counts again.
        bool& was = m_propStruck[d->GetInstanceID()];
        if (d->hasCollided() && !was) {
            ++m_propsStruck;
            Print("prop struck: " + d->name());
        }
        was = d->hasCollided();
    }
    if (CameraBrain* brain = m_brain.get()) {
        VirtualCamera* live = brain->ActiveVirtualCamera();
        // No live camera is treated as an empty name. Cameras are told apart by name alone, so a
        // switch between two of the same name prints nothing.
        std::string name = live ? live->name() : "";
        if (name != m_liveCamera) {
            if (!m_liveCamera.empty() || !name.empty()) Print("camera switched to " + (name.empty() ? "none" : name));
            m_liveCamera = name;
        }
    }
}

// Bins are counted here by trash seen leaving them, not by payments.
void RunReporter::PrintSummary() const {
    std::printf(
        "summary: %d level(s) completed, %d restart(s), %d object(s) hooked, %d bin(s) emptied, "
        "%d pedestrian(s) knocked over, %d prop(s) struck, %d frames, %.2f s of game time\n",
        m_levelsCompleted, m_restarts, m_hooks, m_binsEmptied, m_pedestrians, m_propsStruck, Time::frameCount(),
        Time::time());
    std::fflush(stdout);
}
