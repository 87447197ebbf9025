#pragma once
// The catalogue of unlockable looks in its fixed order, and the questions the UI asks about it:
// what is equipped, what comes next, how many are unlocked. Ids are checked against the catalogue;
// the record keeping is its UnlockManager's. The catalogue is authored as resource paths of
// CosmeticData records (m_cosmeticPaths, m_defaultCosmeticPath), or given in code (SetCatalogue).
#include <memory>
#include <string>
#include <vector>

#include "kit/economy/CosmeticData.h"
#include "kit/economy/UnlockManager.h"
#include "services/MonoSingleton.h"

namespace VTGameplay {

class CosmeticManager : public VTCore::Utils::MonoSingleton<CosmeticManager> {
public:
    using CosmeticPtr = std::shared_ptr<const CosmeticData>;

    static constexpr const char* DEFAULT_SUB_KEY = "truck";

    // Loads the authored catalogue (unless one was given in code).
    void Init() override;
    // First activation: the unlock manager loads its lists.
    void Start() override;

    // A catalogue made in code (before the first query or activation). A default that is not in
    // the catalogue is reported and the first item is used instead.
    void SetCatalogue(std::vector<CosmeticPtr> cosmetics, CosmeticPtr defaultCosmetic,
                      const std::string& subKey = DEFAULT_SUB_KEY);

    bool IsClientIDValid(const std::string& clientID) const;
    // Invalid ids are logged ("<id>  is not a valid unlock id") and change nothing.
    void UnlockItemWithClientID(const std::string& clientID, bool equip = true);
    // Invalid ids are logged ("<id>  is not a valid client id to skip") and change nothing.
    void SkipItemWithClientID(const std::string& clientID);
    void EquipCosmetic(const std::string& clientID);
    void RemoveUnlock(const std::string& clientID);
    bool HasUnlockedCosmetic(const std::string& clientID);
    bool HasSkippedCosmetic(const std::string& clientID);
    std::string GetClientIDOfCurrentCosmetic();

    // The first catalogue item with that id; the default item when none matches.
    CosmeticPtr GetCosmeticFromClientID(const std::string& clientID) const;
    CosmeticPtr GetEquippedCosmetic();
    // The equipped item's object; null when it has none.
    engine::GameObject* GetEquipped();
    std::vector<CosmeticPtr> GetAllCosmeticsInGame(bool onlyIncludeUnlocked = false);
    // The catalogue, or only its items that are unlocked or skipped.
    std::vector<CosmeticPtr> GetAllSkippableCosmeticsInGame(bool onlyIncludeUnlocked = false);
    // Position of the equipped item in the corresponding list; -1 when absent.
    int GetIndexBasedOnCurrentEquipped(bool onlyIncludeUnlocked = false);
    int GetIndexBasedOnSkippableEquipped(bool onlyIncludeUnlocked = false);
    // The id at `index` of GetAllCosmeticsInGame; an index outside it is replaced by 0.
    std::string ClientIDFromUnlockedIndex(int index, bool onlyIncludeUnlocked = false);
    // The id at `index` of GetAllSkippableCosmeticsInGame; "" (logged) outside it.
    std::string ClientIDFromUnlockedSkipIndex(int index, bool onlyIncludeUnlocked = false);
    // The next unlocked item after the equipped one, in catalogue order, wrapping around.
    std::string GetNextCosmeticID();
    CosmeticPtr GetNextCosmetic();
    // The same over the items that are unlocked or skipped.
    CosmeticPtr GetNextSkippableCosmetic();
    // Equips GetNextCosmeticID().
    void CycleForwardsThroughCosmetics();
    // min(number unlocked, catalogue size).
    int NumberOfUnlocks();
    // max(catalogue size - 1, 1).
    int NumberOfCosmetics() const;
    // Always none: no item is queued for unlocking in this game.
    CosmeticPtr GetNextUnlock(bool ignoreAnyItemWithProgress = false) const;
    bool HasUnlockedAllItemsInCosmeticOrder() const { return true; }
    const std::vector<CosmeticPtr>& GetAllCosmetics() const { return m_allCosmetics; }
    CosmeticPtr GetDefaultCosmetic() const { return m_defaultCosmetic; }
    // Unlocks and equips every item in order (the last ends equipped).
    void DebugUnlockAllCosmetics();
    // Once every item has been offered, skipped items become offerable again.
    void CheckSeenCosmetics();
    UnlockManager& GetUnlockManager();

    template <class V>
    void Reflect(V& v) {
        MonoSingleton<CosmeticManager>::Reflect(v);
        v.Field("m_subKey", m_subKey);
        v.Field("m_cosmeticPaths", m_cosmeticPaths);
        v.Field("m_defaultCosmeticPath", m_defaultCosmeticPath);
    }

private:
    // Configures the unlock manager once (first activation, or the first query before it).
    UnlockManager& Unlocks();
    void LoadCatalogue();
    void CheckCatalogue();
    std::string NextIn(const std::vector<CosmeticPtr>& items);

    std::string m_subKey = DEFAULT_SUB_KEY;     // sub-key of the stored lists
    std::vector<std::string> m_cosmeticPaths = {// CosmeticData records, in catalogue order
                                                "Data/Cosmetics/truck_classic", "Data/Cosmetics/truck_fire",
                                                "Data/Cosmetics/truck_ocean", "Data/Cosmetics/truck_lime",
                                                "Data/Cosmetics/truck_gold"};
    std::string m_defaultCosmeticPath = "Data/Cosmetics/truck_classic";  // the item every player owns
    std::vector<CosmeticPtr> m_cosmetics;                                // the catalogue
    std::vector<CosmeticPtr> m_allCosmetics;                             // the same list, taken at initialisation
    CosmeticPtr m_defaultCosmetic;                                       // the item every player owns
    UnlockManager m_cosmeticManager;                                     // the record keeping
    bool m_catalogueGiven = false;                                       // SetCatalogue ran: nothing is loaded
};

}  // namespace VTGameplay
