/*
 * Keeps an ordered catalogue of cosmetics and answers questions about it by combining it with the
 * unlock record held in an UnlockManager. The catalogue comes from LoadCatalogue or SetCatalogue,
 * passes through CheckCatalogue and is copied into m_allCosmetics, which the queries read. Code
 * that needs the record goes through Unlocks(), which configures it on first use with the default
 * item's id and the sub-key, so the catalogue has to be in place before the first such call.
 */
#include "kit/economy/CosmeticManager.h"

#include <algorithm>
#include <set>

#include "engine/core/Debug.h"
#include "engine/core/Reflect.h"

ENGINE_REGISTER_COMPONENT(VTGameplay::CosmeticManager)

namespace VTGameplay {

// The copy is taken after LoadCatalogue has run its checks, so m_allCosmetics holds no empty or
// repeated id. After SetCatalogue the load is skipped and the copy gives the same list again.
void CosmeticManager::Init() {
    if (!m_catalogueGiven) LoadCatalogue();
    m_allCosmetics = m_cosmetics;
}

// Called for its side effect: it configures the unlock manager if no query has done so earlier.
void CosmeticManager::Start() { Unlocks(); }

void CosmeticManager::LoadCatalogue() {
    m_cosmetics.clear();
    // A record that fails to load leaves no gap, so positions can differ from those in
    // m_cosmeticPaths: if the second path fails, the third path's item sits at index 1.
    for (const std::string& path : m_cosmeticPaths)
        if (auto data = CosmeticData::Load(path)) m_cosmetics.push_back(std::move(data));
    m_defaultCosmetic.reset();
    if (!m_defaultCosmeticPath.empty()) {
        // The default is the catalogue's item loaded from the same path, when there is one.
        auto it = std::find(m_cosmeticPaths.begin(), m_cosmeticPaths.end(), m_defaultCosmeticPath);
        if (it == m_cosmeticPaths.end()) {
            // A default from outside the list survives CheckCatalogue only if its id is also in
            // the catalogue.
            m_defaultCosmetic = CosmeticData::Load(m_defaultCosmeticPath);
        } else if (auto data = CosmeticData::Load(m_defaultCosmeticPath)) {
            // The record was read again just to learn its id; the pointer kept is the catalogue's
            // own, so the default and the catalogue entry are one object.
            for (const CosmeticPtr& item : m_cosmetics)
                if (item->clientID == data->clientID) m_defaultCosmetic = item;
        }
    }
    CheckCatalogue();
}

void CosmeticManager::SetCatalogue(std::vector<CosmeticPtr> cosmetics, CosmeticPtr defaultCosmetic,
                                   const std::string& subKey) {
    m_catalogueGiven = true;
    m_cosmetics.clear();
    // Nulls are dropped here because CheckCatalogue dereferences each item.
    for (CosmeticPtr& item : cosmetics)
        if (item) m_cosmetics.push_back(std::move(item));
    m_defaultCosmetic = std::move(defaultCosmetic);
    m_subKey = subKey;
    CheckCatalogue();
    m_allCosmetics = m_cosmetics;
    // A fresh manager makes the next Unlocks() call configure it with the new default and sub-key
    // instead of keeping the earlier setup.
    m_cosmeticManager = UnlockManager();
}

// Filters m_cosmetics in place, keeping its order and the first holder of each id: A, B, A becomes
// A, B. Afterwards the default's id is in the catalogue, or the default is null because the
// catalogue is empty.
void CosmeticManager::CheckCatalogue() {
    // Ids must be unique and non-empty: a repeated one would make lookups and counts lie.
    std::set<std::string> ids;
    std::vector<CosmeticPtr> kept;
    for (const CosmeticPtr& item : m_cosmetics) {
        if (item->clientID.empty()) {
            engine::Debug::LogError("CosmeticManager: a catalogue item has no clientID; it is left out");
        } else if (!ids.insert(item->clientID).second) {
            engine::Debug::LogError("CosmeticManager: clientID \"" + item->clientID +
                                    "\" appears twice in the catalogue; the second is left out");
        } else {
            kept.push_back(item);
        }
    }
    m_cosmetics = std::move(kept);
    bool known = m_defaultCosmetic && ids.count(m_defaultCosmetic->clientID);
    if (!known) {
        std::string what =
            m_defaultCosmetic ? "\"" + m_defaultCosmetic->clientID + "\" is not in the catalogue" : "is missing";
        CosmeticPtr first = m_cosmetics.empty() ? nullptr : m_cosmetics.front();
        engine::Debug::LogError("CosmeticManager: the default cosmetic " + what +
                                (first ? "; \"" + first->clientID + "\" is used instead" : ""));
        m_defaultCosmetic = first;
    }
}

// Configuration waits until the first use so that the default has been settled by then. With an
// empty catalogue there is no default, and an empty id is passed.
UnlockManager& CosmeticManager::Unlocks() {
    if (!m_cosmeticManager.IsConfigured())
        m_cosmeticManager.ConfigureSystem(m_defaultCosmetic ? m_defaultCosmetic->clientID : "", m_subKey);
    return m_cosmeticManager;
}

UnlockManager& CosmeticManager::GetUnlockManager() { return Unlocks(); }

bool CosmeticManager::IsClientIDValid(const std::string& clientID) const {
    if (clientID.empty()) return false;
    return std::any_of(m_allCosmetics.begin(), m_allCosmetics.end(),
                       [&](const CosmeticPtr& c) { return c->clientID == clientID; });
}

void CosmeticManager::UnlockItemWithClientID(const std::string& clientID, bool equip) {
    if (!IsClientIDValid(clientID)) {
        engine::Debug::LogError(clientID + "  is not a valid unlock id");
        return;
    }
    Unlocks().UnlockItemWithClientID(clientID, equip);
    // Runs after the record has changed, so a round that this unlock completes is noticed at once.
    CheckSeenCosmetics();
}

void CosmeticManager::SkipItemWithClientID(const std::string& clientID) {
    if (!IsClientIDValid(clientID)) {
        engine::Debug::LogError(clientID + "  is not a valid client id to skip");
        return;
    }
    Unlocks().SkipItemWithClientID(clientID);
    CheckSeenCosmetics();
}

void CosmeticManager::EquipCosmetic(const std::string& clientID) { Unlocks().Equip(clientID); }
void CosmeticManager::RemoveUnlock(const std::string& clientID) { Unlocks().RemoveUnlock(clientID); }
bool CosmeticManager::HasUnlockedCosmetic(const std::string& clientID) { return Unlocks().HasUnlockedItem(clientID); }
bool CosmeticManager::HasSkippedCosmetic(const std::string& clientID) { return Unlocks().HasSkippedItem(clientID); }
std::string CosmeticManager::GetClientIDOfCurrentCosmetic() { return Unlocks().GetCurrentCosmetic(); }

// An unknown id gives the default item, so the result is null only when there is no default
// either.
CosmeticManager::CosmeticPtr CosmeticManager::GetCosmeticFromClientID(const std::string& clientID) const {
    for (const CosmeticPtr& c : m_allCosmetics)
        if (c->clientID == clientID) return c;
    return m_defaultCosmetic;
}

CosmeticManager::CosmeticPtr CosmeticManager::GetEquippedCosmetic() {
    return GetCosmeticFromClientID(Unlocks().GetCurrentCosmetic());
}

engine::GameObject* CosmeticManager::GetEquipped() {
    CosmeticPtr equipped = GetEquippedCosmetic();
    return equipped ? equipped->cosmeticObject.get() : nullptr;
}

// The filtered list keeps catalogue order, which NextIn relies on to step forwards.
std::vector<CosmeticManager::CosmeticPtr> CosmeticManager::GetAllCosmeticsInGame(bool onlyIncludeUnlocked) {
    if (!onlyIncludeUnlocked) return m_allCosmetics;
    std::vector<CosmeticPtr> out;
    for (const CosmeticPtr& c : m_allCosmetics)
        if (Unlocks().HasUnlockedItem(c->clientID)) out.push_back(c);
    return out;
}

std::vector<CosmeticManager::CosmeticPtr> CosmeticManager::GetAllSkippableCosmeticsInGame(bool onlyIncludeUnlocked) {
    if (!onlyIncludeUnlocked) return m_allCosmetics;
    std::vector<CosmeticPtr> out;
    for (const CosmeticPtr& c : m_allCosmetics)
        if (Unlocks().HasUnlockedItem(c->clientID) || Unlocks().HasSkippedItem(c->clientID)) out.push_back(c);
    return out;
}

namespace {
// The position is within the list passed in, not the catalogue: if only catalogue items 0, 2 and 4
// are unlocked, item 4 has index 2 in the unlocked list.
int IndexOf(const std::vector<CosmeticManager::CosmeticPtr>& items, const std::string& clientID) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]->clientID == clientID) return static_cast<int>(i);
    return -1;
}
}  // namespace

int CosmeticManager::GetIndexBasedOnCurrentEquipped(bool onlyIncludeUnlocked) {
    return IndexOf(GetAllCosmeticsInGame(onlyIncludeUnlocked), Unlocks().GetCurrentCosmetic());
}

int CosmeticManager::GetIndexBasedOnSkippableEquipped(bool onlyIncludeUnlocked) {
    return IndexOf(GetAllSkippableCosmeticsInGame(onlyIncludeUnlocked), Unlocks().GetCurrentCosmetic());
}

std::string CosmeticManager::ClientIDFromUnlockedIndex(int index, bool onlyIncludeUnlocked) {
    std::vector<CosmeticPtr> items = GetAllCosmeticsInGame(onlyIncludeUnlocked);
    // This has to come before the fallback to index 0, which needs at least one item.
    if (items.empty()) return "";
    if (index < 0 || index >= static_cast<int>(items.size())) index = 0;
    return items[static_cast<size_t>(index)]->clientID;
}

std::string CosmeticManager::ClientIDFromUnlockedSkipIndex(int index, bool onlyIncludeUnlocked) {
    std::vector<CosmeticPtr> items = GetAllSkippableCosmeticsInGame(onlyIncludeUnlocked);
    // An empty list needs no check of its own, since no index lies inside it.
    if (index < 0 || index >= static_cast<int>(items.size())) {
        engine::Debug::LogError("CosmeticManager.ClientIDFromUnlockedSkipIndex: index " + std::to_string(index) +
                                " is outside a list of " + std::to_string(items.size()));
        return "";
    }
    return items[static_cast<size_t>(index)]->clientID;
}

std::string CosmeticManager::NextIn(const std::vector<CosmeticPtr>& items) {
    if (items.empty()) return "";
    const int n = static_cast<int>(m_allCosmetics.size());
    int i = IndexOf(items, Unlocks().GetCurrentCosmetic());
    // When the equipped item is not in the list, i is -1 and the step lands on 0. Since n counts
    // the whole catalogue, a shorter list is wrapped by the second test: with 5 items, 3 of them
    // unlocked and the last of those equipped, i is 2 and j becomes 3, which passes the first test
    // and is set to 0 by the second.
    int j = i + 1 > n - 1 ? 0 : i + 1;
    if (j < 0 || j >= static_cast<int>(items.size())) j = 0;
    return items[static_cast<size_t>(j)]->clientID;
}

std::string CosmeticManager::GetNextCosmeticID() { return NextIn(GetAllCosmeticsInGame(true)); }

CosmeticManager::CosmeticPtr CosmeticManager::GetNextCosmetic() { return GetCosmeticFromClientID(GetNextCosmeticID()); }

CosmeticManager::CosmeticPtr CosmeticManager::GetNextSkippableCosmetic() {
    return GetCosmeticFromClientID(NextIn(GetAllSkippableCosmeticsInGame(true)));
}

void CosmeticManager::CycleForwardsThroughCosmetics() { EquipCosmetic(GetNextCosmeticID()); }

// The count comes from the unlock record, not from the catalogue, so it is capped to stay within
// the catalogue's size.
int CosmeticManager::NumberOfUnlocks() {
    return std::min(Unlocks().NumberOfCosmeticsUnlocked(), static_cast<int>(m_allCosmetics.size()));
}

// The size becomes an int before the subtraction, because an unsigned zero minus one would wrap.
// Five items give 4; one or none gives 1.
int CosmeticManager::NumberOfCosmetics() const { return std::max(static_cast<int>(m_allCosmetics.size()) - 1, 1); }

CosmeticManager::CosmeticPtr CosmeticManager::GetNextUnlock(bool ignoreAnyItemWithProgress) const {
    (void)ignoreAnyItemWithProgress;
    return nullptr;
}

void CosmeticManager::DebugUnlockAllCosmetics() {
    for (const CosmeticPtr& c : m_allCosmetics) {
        // Items unlocked before are equipped too, so the last one always ends equipped.
        if (HasUnlockedCosmetic(c->clientID))
            EquipCosmetic(c->clientID);
        else
            UnlockItemWithClientID(c->clientID, true);
    }
}

// Acts only when the seen count equals the catalogue size; the test for 0 keeps an empty catalogue
// from counting as a finished round. With 5 items all seen and 2 of them skipped, those 2 leave
// the seen list and the other 3 stay.
void CosmeticManager::CheckSeenCosmetics() {
    UnlockManager& unlocks = Unlocks();
    if (unlocks.GetSeenCosmeticCount() == 0 ||
        unlocks.GetSeenCosmeticCount() != static_cast<int>(m_allCosmetics.size()))
        return;
    for (const CosmeticPtr& c : m_allCosmetics)
        if (unlocks.HasSkippedItem(c->clientID)) unlocks.RemoveFromSeenCosmetics(c->clientID);
    // The skipped list is cleared last because the loop above still reads it to decide what to
    // remove.
    unlocks.ClearSkippedItems();
}

}  // namespace VTGameplay
