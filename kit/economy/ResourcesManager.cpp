/*
 * Holds resource counts in a map that mirrors the local preferences. A change looks up its slot
 * with Find, computes the new count and hands both to Set, which stores, updates memory and
 * announces. RegisterResource has to come first for an id, since the other operations log an error
 * and change nothing without it.
 */
#include "kit/economy/ResourcesManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Reflect.h"
#include "kit/economy/LocalPrefsExtension.h"
#include "kit/economy/Saturate.h"

ENGINE_REGISTER_COMPONENT(VTGameplay::ResourcesManager)

namespace VTGameplay {

void ResourcesManager::RegisterResource(const std::string& resourceId) {
    if (m_resourcesValues.count(resourceId)) {
        engine::Debug::LogError("ResourcesManager: resource \"" + resourceId + "\" is already registered");
        return;
    }
    // Registering only reads: an id with no stored text starts at 0, and nothing is written until
    // its first change.
    int64_t value = LocalPrefsExtension::GetLong(PREFS_RESOURCE + resourceId, 0);
    m_resourcesValues.emplace(resourceId, value);
    ResourceValueChanged.Raise(resourceId, value);
}

// The returned pointer stays valid while other ids are registered, because std::map does not move
// its elements on insertion.
int64_t* ResourcesManager::Find(const std::string& resourceId, const char* operation) {
    auto it = m_resourcesValues.find(resourceId);
    if (it != m_resourcesValues.end()) return &it->second;
    engine::Debug::LogError(std::string("ResourcesManager.") + operation + ": resource \"" + resourceId +
                            "\" is not registered");
    return nullptr;
}

// The cast lets both overloads share one lookup; the non-const one must therefore keep from
// modifying the map.
const int64_t* ResourcesManager::Find(const std::string& resourceId, const char* operation) const {
    return const_cast<ResourcesManager*>(this)->Find(resourceId, operation);
}

// The slot is updated before the event is raised, so a listener that calls GetResource already
// sees the new count.
void ResourcesManager::Set(const std::string& resourceId, int64_t& slot, int64_t value) {
    LocalPrefsExtension::SetLong(PREFS_RESOURCE + resourceId, value);
    slot = value;
    ResourceValueChanged.Raise(resourceId, value);
}

int64_t ResourcesManager::GetResource(const std::string& resourceId) const {
    const int64_t* held = Find(resourceId, "GetResource");
    return held ? *held : 0;
}

void ResourcesManager::Add(const std::string& resourceId, int64_t value) {
    if (int64_t* held = Find(resourceId, "Add")) Set(resourceId, *held, Saturate::Add(*held, value));
}

void ResourcesManager::OverrideValue(const std::string& resourceId, int64_t newValue) {
    if (int64_t* held = Find(resourceId, "OverrideValue")) Set(resourceId, *held, newValue);
}

bool ResourcesManager::Purchase(const std::string& resourceId, int64_t cost) {
    int64_t* held = Find(resourceId, "Purchase");
    // A cost equal to the count is accepted: 30 from 30 leaves 0, while 31 fails with no write and
    // no event.
    if (!held || *held < cost) return false;
    Set(resourceId, *held, Saturate::Sub(*held, cost));
    return true;
}

bool ResourcesManager::CanAfford(const std::string& resourceId, int64_t cost) const {
    const int64_t* held = Find(resourceId, "CanAfford");
    return held && *held >= cost;
}

}  // namespace VTGameplay
