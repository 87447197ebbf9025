/*
 * Keeps lists of unlocked, skipped and seen ids plus the equipped id in memory and mirrors them to
 * Vostel under one sub-key. ConfigureSystem has to run first, because it sets that sub-key and
 * fills the lists that Save later writes back whole. Unlocking, equipping and skipping also raise
 * static events, shared by all instances.
 */
#include "kit/economy/UnlockManager.h"

#include <algorithm>

#include "services/Vostel.h"

namespace VTGameplay {

namespace {
bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}
}  // namespace

void UnlockManager::ConfigureSystem(const std::string& defaultCosmetic, const std::string& subKey) {
    m_defaultCosmetic = defaultCosmetic;
    m_subKey = subKey;
    m_seenCosmetics = VTCore::Vostel::GetList<std::string>(KEY_SEEN, m_subKey);
    m_unlockedItems = VTCore::Vostel::GetList<std::string>(KEY_UNLOCKED, m_subKey);
    m_configured = true;
    // An empty unlocked list is the mark of a first run, so if the last unlock is removed, the
    // next configuration grants the default item again.
    if (!m_unlockedItems.empty()) {
        m_currentCosmeticItem = VTCore::Vostel::GetString(KEY_CURRENT, m_defaultCosmetic, m_subKey);
    } else {
        // First run: the default item is owned, worn and has been seen.
        m_unlockedItems = {m_defaultCosmetic};
        m_currentCosmeticItem = m_defaultCosmetic;
        m_seenCosmetics.push_back(m_defaultCosmetic);
        // Without this, configuring the same object for a new sub-key would save the previous
        // sub-key's skipped ids under the new one.
        m_skippedItems.clear();
        Save();
    }
    m_skippedItems = VTCore::Vostel::GetList<std::string>(KEY_SKIPPED, m_subKey);
}

void UnlockManager::Save() {
    VTCore::Vostel::SetList(KEY_UNLOCKED, m_unlockedItems, m_subKey);
    VTCore::Vostel::SetString(KEY_CURRENT, m_currentCosmeticItem, m_subKey);
    VTCore::Vostel::SetList(KEY_SKIPPED, m_skippedItems, m_subKey);
    VTCore::Vostel::SetList(KEY_SEEN, m_seenCosmetics, m_subKey);
    VTCore::Vostel::Save();
}

void UnlockManager::UnlockItemWithClientID(const std::string& clientID, bool equip) {
    if (clientID.empty() || Contains(m_unlockedItems, clientID)) return;
    m_unlockedItems.push_back(clientID);
    // The id has to be in the unlocked list by now, because Equip ignores ids that are not.
    // CosmeticEquipped is therefore raised before CosmeticUnlocked. Equip's own save does not yet
    // include the seen entry, which the Save at the end writes.
    if (equip) Equip(clientID);
    m_seenCosmetics.push_back(clientID);
    CosmeticUnlocked.Raise(clientID);
    Save();
}

void UnlockManager::Equip(const std::string& clientID) {
    if (!HasUnlockedItem(clientID)) return;
    m_currentCosmeticItem = clientID;
    Save();
    CosmeticEquipped.Raise(clientID);
}

void UnlockManager::RemoveUnlock(const std::string& clientID) {
    auto it = std::find(m_unlockedItems.begin(), m_unlockedItems.end(), clientID);
    if (it == m_unlockedItems.end()) return;
    // One erase is enough for ids added here, as UnlockItemWithClientID refuses duplicates. The
    // equipped id and the other lists stay as they are.
    m_unlockedItems.erase(it);
    Save();
}

void UnlockManager::SkipItemWithClientID(const std::string& clientID) {
    if (!clientID.empty() && !Contains(m_unlockedItems, clientID)) {
        // Repeats are not filtered: skipping one id twice adds two entries, so
        // NumberOfCosmeticsSkipped counts skips, not distinct ids.
        m_skippedItems.push_back(clientID);
        m_seenCosmetics.push_back(clientID);
        CosmeticSkipped.Raise(clientID);
    }
    Save();
}

bool UnlockManager::HasUnlockedItem(const std::string& clientID) const {
    return !clientID.empty() && Contains(m_unlockedItems, clientID);
}

bool UnlockManager::HasSkippedItem(const std::string& clientID) const {
    return !clientID.empty() && Contains(m_skippedItems, clientID);
}

std::string UnlockManager::GetCurrentCosmetic() const {
    return VTCore::Vostel::GetString(KEY_CURRENT, m_defaultCosmetic, m_subKey);
}

void UnlockManager::ClearSkippedItems() {
    m_skippedItems.clear();
    Save();
}

void UnlockManager::RemoveFromSeenCosmetics(const std::string& clientID) {
    auto it = std::find(m_seenCosmetics.begin(), m_seenCosmetics.end(), clientID);
    // An id skipped and later unlocked was added twice, so one entry remains after this. The
    // removal reaches the store with the next Save.
    if (it != m_seenCosmetics.end()) m_seenCosmetics.erase(it);
}

}  // namespace VTGameplay
