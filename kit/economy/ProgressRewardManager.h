#pragma once
// Per cosmetic, a fill percentage towards unlocking it ("progress_reward_current_progress" / id),
// and the decision whether the progress reward popup is shown after a level: in this game every
// item of the cosmetic order is unlocked, so the answer is always PopupNotShown.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "services/MonoSingleton.h"

namespace VTGameplay {

class ProgressRewardManager : public VTCore::Utils::MonoSingleton<ProgressRewardManager> {
public:
    enum class Result : int32_t { AdRewardShown = 0, RewardRejected = 1, RewardInProgress = 2, PopupNotShown = 3 };

    using BaiscDelegate = engine::Delegate<>;
    using StringBoolDelegate = engine::Delegate<const std::string&, bool>;
    using StringDelegate = engine::Delegate<const std::string&>;

    static constexpr float TARGET_PERCENT = 100.0f;
    static constexpr const char* PROGRESS_KEY = "progress_reward_current_progress";

    static inline engine::Event<> ItemFillStartedEvent;
    static inline engine::Event<const std::string&, bool> ItemFillEndedEvent;  // client id, unlocked
    static inline engine::Event<const std::string&> ItemAtTargetPercent;       // client id

    static void AddItemFillStartedEvent(const BaiscDelegate& d) { ItemFillStartedEvent.Add(d); }
    static void RemoveItemFillStartedEvent(const BaiscDelegate& d) { ItemFillStartedEvent.Remove(d); }
    static void AddItemFillEndedEvent(const StringBoolDelegate& d) { ItemFillEndedEvent.Add(d); }
    static void RemoveItemFillEndedEvent(const StringBoolDelegate& d) { ItemFillEndedEvent.Remove(d); }
    static void AddItemAtTargetPercent(const StringDelegate& d) { ItemAtTargetPercent.Add(d); }
    static void RemoveItemAtTargetPercent(const StringDelegate& d) { ItemAtTargetPercent.Remove(d); }

    void Init() override {}

    bool IsEnabled() const { return false; }
    // Percent 0..100 (default 0).
    float GetRewardProgressFromClientID(const std::string& clientID) const;
    // Stores it.
    void SetNewProgressForClientID(const std::string& clientID, float progress);
    bool HasProgressedEnoughToUnlock(const std::string& clientID) const;
    void UserSkippedReward(const std::string& clientID);
    float GetRewardIncreaseForLevel(int levelCompletionIndex) const {
        (void)levelCompletionIndex;
        return 0.0f;
    }
    float GetDefaultReward() const { return 0.0f; }
    // Every item is unlocked here: the callback (when given) gets PopupNotShown.
    void TryDoUnlockFlow(int levelForOverride, const std::function<void(Result)>& callback);

    void SendItemFillStartedEvent() { ItemFillStartedEvent.Raise(); }
    void SendItemFillEndedEvent(const std::string& clientID, bool unlocked) {
        ItemFillEndedEvent.Raise(clientID, unlocked);
    }
    void SendItemAtTargetPercent(const std::string& clientID) { ItemAtTargetPercent.Raise(clientID); }

    template <class V>
    void Reflect(V& v) {
        MonoSingleton<ProgressRewardManager>::Reflect(v);
    }
};

}  // namespace VTGameplay
