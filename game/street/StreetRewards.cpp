/*
 * Turns gameplay events into score, coins and experience, with m_run as the shared tally of the
 * current run. A game start resets m_run and opens the run. Emptied objects then pay score and
 * coins, knocked-over walkers take score, and both raise Paid. The finish closes the run, adds
 * bonus and experience, copies the tally to m_last and raises LevelRewarded. ScoreManager and
 * SimpleBank are null-checked at each use, so a scene without one still counts the run.
 */
#include "game/street/StreetRewards.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "game/flow/GameplayEvents.h"
#include "game/flow/LevelFlow.h"
#include "game/street/Bin.h"
#include "game/street/MailBox.h"
#include "kit/economy/CosmeticManager.h"
#include "kit/economy/ExperienceManager.h"
#include "kit/economy/ScoreManager.h"
#include "kit/economy/SimpleBank.h"
#include "kit/ui/PopUpCosmeticUnlock.h"
#include "services/AudioAccess.h"
#include "services/AudioSoundList.h"
#include "services/Virovevi.h"
#include "services/Vostel.h"

ENGINE_REGISTER_COMPONENT(StreetRewards)

using VTGameplay::ScoreManager;
using VTGameplay::SimpleBank;

namespace {

// Takes a pointer to a member rather than a clip, so the clip is looked up only once the sound
// list is known to exist. Without audio or a list it does nothing.
void PlayEffect(VTAudio::AudioClipReference VTAudio::AudioSoundList::*clip) {
    VTCore::AudioAccess* audio = VTCore::Virovevi::Instance()->Audio();
    if (audio && audio->AudioSoundList()) VTCore::Vostel::PlayOneShotSFX(audio->AudioSoundList()->*clip);
}

}  // namespace

void StreetRewards::Init() { m_earnings = EarningsData::Load(m_earningsPath); }

// m_subscribed keeps a repeated enable from adding the handlers twice, which would pay each
// emptying double. Every Add here needs its matching Remove in OnDisable.
void StreetRewards::OnEnable() {
    if (m_subscribed) return;
    m_subscribed = true;
    GameplayEvents::GameStarted.Add(this, &StreetRewards::OnGameStarted);
    GameplayEvents::ObjectEmptied.Add(this, &StreetRewards::OnObjectEmptied);
    GameplayEvents::PedestrianKnockedOver.Add(this, &StreetRewards::OnPedestrianKnockedOver);
    GameplayEvents::LevelComplete.Add(this, &StreetRewards::OnLevelComplete);
    VTGameplay::ExperienceManager::LevelUp.Add(this, &StreetRewards::OnLevelUp);
}

void StreetRewards::OnDisable() {
    if (!m_subscribed) return;
    m_subscribed = false;
    GameplayEvents::GameStarted.Remove(this, &StreetRewards::OnGameStarted);
    GameplayEvents::ObjectEmptied.Remove(this, &StreetRewards::OnObjectEmptied);
    GameplayEvents::PedestrianKnockedOver.Remove(this, &StreetRewards::OnPedestrianKnockedOver);
    GameplayEvents::LevelComplete.Remove(this, &StreetRewards::OnLevelComplete);
    VTGameplay::ExperienceManager::LevelUp.Remove(this, &StreetRewards::OnLevelUp);
}

void StreetRewards::OnGameStarted() {
    BeginRun();
    // Every level start is a play for the use statistics.
    VTCore::Vostel::RecordNewPlay();
}

void StreetRewards::BeginRun() {
    // Clears the tally of the previous run; m_last is left alone, so lastResult() still answers
    // while the new run is played.
    m_run = LevelResult{};
    if (LevelFlow::Exist()) m_run.level = LevelFlow::Instance()->loadedLevel();
    if (engine::World* w = engine::World::Current()) {
        // The totals are counted once, here, and OnLevelComplete divides by them, so the level's
        // bins and mailboxes have to be in the world by now.
        m_run.binsTotal = static_cast<int>(w->FindObjectsOfType<Bin>().size());
        m_run.mailboxesTotal = static_cast<int>(w->FindObjectsOfType<MailBox>().size());
    }
    m_runOpen = true;
    if (ScoreManager* score = ScoreManager::Instance()) score->SetScore(0);
}

void StreetRewards::OnObjectEmptied(engine::GameObject* what) {
    if (!what) return;
    Payment pay;
    pay.name = what->name();
    pay.position = what->transform()->position();
    // Whatever has no MailBox component is paid and counted as a bin.
    if (what->GetComponent<MailBox>()) {
        pay.kind = Kind::MailBox;
        pay.score = m_earnings.mailboxScore;
        pay.coins = m_earnings.mailboxCoins;
        ++m_run.mailboxesEmptied;
    } else {
        pay.kind = Kind::Bin;
        pay.score = m_earnings.binScore;
        pay.coins = m_earnings.binCoins;
        ++m_run.binsEmptied;
    }
    ScoreManager* score = ScoreManager::Instance();
    SimpleBank* bank = SimpleBank::Instance();
    if (score) score->AddScore(pay.score);
    if (bank) bank->AddMoney(pay.coins, pay.kind == Kind::MailBox ? "mailbox" : "bin");
    m_run.coinsEarned += pay.coins;
    // Read after the payment above, so listeners of Paid get totals that already include it.
    pay.totalScore = score ? score->Score() : 0;
    pay.totalCoins = bank ? bank->Money() : 0;
    PlayEffect(&VTAudio::AudioSoundList::ProgressRewardTargetHit);  // the tip
    PlayEffect(&VTAudio::AudioSoundList::PrizeBoxCoins);
    VTCore::Vostel::TriggerHaptics(VTCore::Vostel::HapticType::LIGHT);
    Paid.Raise(pay);
}

void StreetRewards::OnPedestrianKnockedOver(engine::GameObject* who) {
    if (!who) return;
    Payment pay;
    pay.kind = Kind::Pedestrian;
    pay.name = who->name();
    pay.position = who->transform()->position();
    ScoreManager* score = ScoreManager::Instance();
    // The score never goes below zero: a careless start costs what was earned, not more.
    int before = score ? score->Score() : 0;
    int after = std::max(0, before - m_earnings.pedestrianPenalty);
    // The amount really taken, not the full penalty: with a score of 30 and a penalty of 50, after
    // is 0 and pay.score is -30.
    pay.score = after - before;
    if (score) score->SetScore(after);
    pay.totalScore = after;
    if (SimpleBank* bank = SimpleBank::Instance()) pay.totalCoins = bank->Money();
    Paid.Raise(pay);
}

void StreetRewards::OnLevelComplete() {
    // The finish can be crossed once per run; a second trigger pays nothing.
    if (!m_runOpen) return;
    // Closed before anything is paid, so a finish event raised again during the steps below is
    // turned away too.
    m_runOpen = false;
    ScoreManager* score = ScoreManager::Instance();
    SimpleBank* bank = SimpleBank::Instance();
    const int total = m_run.binsTotal + m_run.mailboxesTotal;
    const int emptied = m_run.binsEmptied + m_run.mailboxesEmptied;
    // Bins and mailboxes weigh the same. With 10 bins, 2 mailboxes and 9 emptied, the share is 9 /
    // 12 = 0.75, and a bonus of 50 gives 37.5, rounded to 38. A level with nothing to empty has
    // share 0 and so no bonus, and the cap keeps the share at 1 if more is emptied than was
    // counted at the start.
    const double share = total > 0 ? std::min(1.0, static_cast<double>(emptied) / total) : 0.0;
    m_run.bonusScore = static_cast<int>(std::lround(m_earnings.levelBonusScore * share));
    m_run.bonusCoins = std::llround(m_earnings.levelBonusCoins * share);
    if (score) score->AddScore(m_run.bonusScore);
    if (bank && m_run.bonusCoins > 0) bank->AddMoney(m_run.bonusCoins, "level_bonus");
    m_run.coinsEarned += m_run.bonusCoins;

    if (score) {
        // The old best has to be read before UpdateScores, which may replace it. The bonus is
        // already in the score by now, and equalling the old best is not a new record.
        const int bestBefore = score->BestScore();
        m_run.score = score->Score();
        score->UpdateScores();
        m_run.bestScore = score->BestScore();
        m_run.newRecord = m_run.score > bestBefore;
    }
    // Experience last: a level gained pays its reward into this run's earnings.
    m_run.xpGiven = m_earnings.levelXP;
    if (auto* xp = VTGameplay::ExperienceManager::Instance()) {
        xp->GiveXP(m_earnings.levelXP);
        m_run.xpLevel = xp->Level();
    }
    // Read after GiveXP, so that a level-up reward paid by OnLevelUp is in the balance.
    m_run.coins = bank ? bank->Money() : 0;
    PlayEffect(&VTAudio::AudioSoundList::PrizeBoxTopReward);
    // A snapshot: payments made after the finish change m_run but not this result.
    m_last = m_run;
    m_hasResult = true;
    // Saved before LevelRewarded is raised, so the rewards are stored before any listener reacts
    // to them.
    VTCore::Vostel::Save();
    LevelRewarded.Raise(m_last);
}

void StreetRewards::OnLevelUp(int level, int reward) {
    (void)level;
    // A level without a coin reward still unlocks a colour below.
    if (reward > 0) {
        if (SimpleBank* bank = SimpleBank::Instance()) bank->AddMoney(reward, "level_up");
        m_run.coinsEarned += reward;
    }
    UnlockNextColour();
}

void StreetRewards::UnlockNextColour() {
    auto* cosmetics = VTGameplay::CosmeticManager::Instance();
    if (!cosmetics) return;
    // Takes the first item in catalogue order that is still locked, then returns, so one level
    // gives one colour. With everything unlocked the loop ends without a popup.
    for (const auto& item : cosmetics->GetAllCosmetics()) {
        if (!item || cosmetics->HasUnlockedCosmetic(item->clientID)) continue;
        // Granted at once, so that a popup closed any way cannot lose it; the popup shows it.
        cosmetics->UnlockItemWithClientID(item->clientID, true);
        auto* popup = VTCore::UI::PopUpBase::ShowPopup<VTUserInterface::PopUpCosmeticUnlock>(
            VTUserInterface::PopUpCosmeticUnlock::PATH, nullptr);
        if (popup) popup->Config(item, nullptr, /*autoClose*/ true, /*awardOnClose*/ false);
        return;
    }
}
