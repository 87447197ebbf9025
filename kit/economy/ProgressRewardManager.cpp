/*
 * Keeps a percentage per client id in Vostel, with the id as sub-key, and reads it from the store
 * on each query instead of caching it. TryDoUnlockFlow works apart from these percentages and
 * looks only at the cosmetic order.
 */
#include "kit/economy/ProgressRewardManager.h"

#include "engine/core/Reflect.h"
#include "kit/economy/CosmeticManager.h"
#include "services/Vostel.h"

ENGINE_REGISTER_COMPONENT(VTGameplay::ProgressRewardManager)

namespace VTGameplay {

float ProgressRewardManager::GetRewardProgressFromClientID(const std::string& clientID) const {
    return VTCore::Vostel::GetFloat(PROGRESS_KEY, 0.0f, clientID);
}

// The value replaces the stored one unclamped, so a caller that wants to add progress has to read
// the old value first.
void ProgressRewardManager::SetNewProgressForClientID(const std::string& clientID, float progress) {
    VTCore::Vostel::SetFloat(PROGRESS_KEY, progress, clientID);
}

bool ProgressRewardManager::HasProgressedEnoughToUnlock(const std::string& clientID) const {
    return GetRewardProgressFromClientID(clientID) >= TARGET_PERCENT;
}

void ProgressRewardManager::UserSkippedReward(const std::string& clientID) {
    SetNewProgressForClientID(clientID, 0.0f);
}

void ProgressRewardManager::TryDoUnlockFlow(int levelForOverride, const std::function<void(Result)>& callback) {
    (void)levelForOverride;
    // The cosmetic order is always complete here, so no popup is ever due.
    bool allUnlocked = !CosmeticManager::Exist() || CosmeticManager::Instance()->HasUnlockedAllItemsInCosmeticOrder();
    // Having no CosmeticManager counts as everything unlocked. The callback is tested because
    // calling an empty std::function throws.
    if (allUnlocked && callback) callback(Result::PopupNotShown);
}

}  // namespace VTGameplay
