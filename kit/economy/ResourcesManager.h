#pragma once
// Named resources besides money (gems, keys, fuel...): each a 64-bit count kept in the local
// preferences store as decimal text under "Resource_" + id. An id must be registered before any
// other use; every change is written through and announced by ResourceValueChanged. Additions
// saturate at the 64-bit limits instead of wrapping.
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Event.h"
#include "services/MonoSingleton.h"

namespace VTGameplay {

class ResourcesManager : public VTCore::Utils::MonoSingleton<ResourcesManager> {
public:
    using StringLongDelegate = engine::Delegate<const std::string&, int64_t>;

    static constexpr const char* PREFS_RESOURCE = "Resource_";

    // resource id, its new count
    static inline engine::Event<const std::string&, int64_t> ResourceValueChanged;

    void Init() override {}

    // Reads the stored count (default 0), holds it and announces it. A second registration of
    // the same id is an error (logged; nothing changes).
    void RegisterResource(const std::string& resourceId);
    bool IsRegistered(const std::string& resourceId) const { return m_resourcesValues.count(resourceId) > 0; }
    // The held count; 0 (and a logged error) for an unregistered id, as for every operation below.
    int64_t GetResource(const std::string& resourceId) const;
    void Add(const std::string& resourceId, int64_t value);
    void OverrideValue(const std::string& resourceId, int64_t newValue);
    // False and nothing changes when the held count is below `cost`.
    bool Purchase(const std::string& resourceId, int64_t cost);
    bool CanAfford(const std::string& resourceId, int64_t cost) const;

    template <class V>
    void Reflect(V& v) {
        MonoSingleton<ResourcesManager>::Reflect(v);
    }

private:
    // The held count's slot, or null with a logged error naming the id.
    int64_t* Find(const std::string& resourceId, const char* operation);
    const int64_t* Find(const std::string& resourceId, const char* operation) const;
    void Set(const std::string& resourceId, int64_t& slot, int64_t value);

    std::map<std::string, int64_t> m_resourcesValues;  // resource id -> count; empty at construction
};

}  // namespace VTGameplay
