#pragma once
// One named resource on screen (gems, keys...): shows its count with thousands separators and
// counts to each new count in visible steps, with optional haptic ticks.
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "kit/ui/CountingValue.h"
#include "services/BaseBehaviour.h"

namespace VTUserInterface {

class ResourcesWidget : public VTCore::Utils::BaseBehaviour {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // The resources manager's event: only this widget's resource counts.
    void HandleResourceChanged(const std::string& resource, int64_t newAmmount);
    void SetValue(int64_t newValue, bool animate = true);
    // Shows the resource's count at once (0 while it is not registered yet).
    void Init();

    const CountingValue& counter() const { return m_counter; }
    CountingValue& counter() { return m_counter; }
    const std::string& resource() const { return m_resource; }
    void SetResource(const std::string& resource) { m_resource = resource; }
    void SetText(engine::Text* text) { m_currentValue = text; }

    template <class V>
    void Reflect(V& v) {
        BaseBehaviour::Reflect(v);
        m_counter.Reflect(v);
        v.Field("m_currentValue", m_currentValue);
        v.Field("m_resource", m_resource);
        v.Field("m_resourceSuffix", m_resourceSuffix);
        v.Field("m_resourcePrefix", m_resourcePrefix);
    }

private:
    engine::Routine Count();
    void WriteText();

    CountingValue m_counter;                   // target and shown count, counting settings
    engine::Ref<engine::Text> m_currentValue;  // where the count is written
    std::string m_resource;                    // resource id in the resources manager
    std::string m_resourceSuffix;              // written after the number
    std::string m_resourcePrefix;              // written before the number
    std::string m_buffer;                      // the text being built (kept to reuse its memory)
    bool m_awake = false;                      // created and subscribed
    engine::RoutineHandle m_routine;           // the counting routine
};

}  // namespace VTUserInterface
