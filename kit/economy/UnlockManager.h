#pragma once
// Record keeping of unlockable items: the unlocked, skipped and seen ids and the equipped id,
// kept in the save store under one sub-key ("unlocked_items", "current_cosmetic",
// "skipped_items", "seen_cosmetics"). Every change but RemoveFromSeenCosmetics is saved at once
// and the store is written out.
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace VTGameplay {

class UnlockManager {
public:
    using StringDelegate = engine::Delegate<const std::string&>;

    static constexpr const char* KEY_UNLOCKED = "unlocked_items";
    static constexpr const char* KEY_SKIPPED = "skipped_items";
    static constexpr const char* KEY_SEEN = "seen_cosmetics";
    static constexpr const char* KEY_CURRENT = "current_cosmetic";

    // Each carries the item's client id.
    static inline engine::Event<const std::string&> CosmeticEquipped;
    static inline engine::Event<const std::string&> CosmeticUnlocked;
    static inline engine::Event<const std::string&> CosmeticSkipped;

    // Loads the lists; on the first run the default item is unlocked, equipped, seen and saved.
    void ConfigureSystem(const std::string& defaultCosmetic, const std::string& subKey);
    bool IsConfigured() const { return m_configured; }
    // Writes the four values, then the store.
    void Save();

    // Nothing for an empty or already unlocked id.
    void UnlockItemWithClientID(const std::string& clientID, bool equip = true);
    // Only for an unlocked id: equipped, saved, then CosmeticEquipped.
    void Equip(const std::string& clientID);
    void RemoveUnlock(const std::string& clientID);
    // A non-empty id that is not unlocked joins the skipped and seen lists; always saves.
    void SkipItemWithClientID(const std::string& clientID);
    bool HasUnlockedItem(const std::string& clientID) const;
    bool HasSkippedItem(const std::string& clientID) const;
    // Read from the store each time (default: the default item).
    std::string GetCurrentCosmetic() const;
    const std::vector<std::string>& GetUnlockedItems() const { return m_unlockedItems; }
    const std::vector<std::string>& GetSkippedItems() const { return m_skippedItems; }
    const std::vector<std::string>& GetSeenCosmetics() const { return m_seenCosmetics; }
    int NumberOfCosmeticsUnlocked() const { return static_cast<int>(m_unlockedItems.size()); }
    int NumberOfCosmeticsSkipped() const { return static_cast<int>(m_skippedItems.size()); }
    int GetSeenCosmeticCount() const { return static_cast<int>(m_seenCosmetics.size()); }
    void ClearSkippedItems();
    // Removes the first occurrence, without saving.
    void RemoveFromSeenCosmetics(const std::string& clientID);
    const std::string& DefaultCosmetic() const { return m_defaultCosmetic; }
    const std::string& SubKey() const { return m_subKey; }

private:
    std::string m_defaultCosmetic;             // id every player owns from the start
    std::string m_subKey;                      // sub-key of all four stored values
    std::vector<std::string> m_unlockedItems;  // unlocked ids, in unlock order
    std::vector<std::string> m_skippedItems;   // declined ids, in skip order; may repeat
    std::vector<std::string> m_seenCosmetics;  // ids offered (unlocked or skipped)
    std::string m_currentCosmeticItem;         // equipped id
    bool m_configured = false;                 // ConfigureSystem ran
};

}  // namespace VTGameplay
