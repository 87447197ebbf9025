/*
 * Keeps a text in step with one resource's amount. Awake subscribes to the manager's static event
 * and writes the current amount at once; later events set a new target in m_counter, and the Count
 * routine moves the shown number towards it. WriteText takes its number from m_counter, so the
 * counter must be set or stepped before it is called.
 */
#include "kit/ui/ResourcesWidget.h"

#include "engine/core/Format.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "kit/economy/ResourcesManager.h"

namespace VTUserInterface {

void ResourcesWidget::Awake() {
    VTGameplay::ResourcesManager::ResourceValueChanged.Add(this, &ResourcesWidget::HandleResourceChanged);
    m_awake = true;
    m_counter.ClampSpeed();
    Init();
}

void ResourcesWidget::OnEnable() { m_routine = StartRoutine(Count()); }

void ResourcesWidget::OnDestroy() {
    // Without Awake there is no subscription to take back.
    if (m_awake)
        VTGameplay::ResourcesManager::ResourceValueChanged.Remove(this, &ResourcesWidget::HandleResourceChanged);
    BaseBehaviour::OnDestroy();
}

void ResourcesWidget::Init() {
    VTGameplay::ResourcesManager* manager = VTGameplay::ResourcesManager::Instance();
    // A resource registered later announces itself through the event.
    const bool known = manager && manager->IsRegistered(m_resource);
    SetValue(known ? manager->GetResource(m_resource) : 0, false);
}

void ResourcesWidget::HandleResourceChanged(const std::string& resource, int64_t newAmmount) {
    if (resource == m_resource) SetValue(newAmmount, true);
}

void ResourcesWidget::SetValue(int64_t newValue, bool animate) {
    m_counter.SetValue(newValue, animate);
    WriteText();
}

// Has no end of its own. The delay is read again on each pass, so a changed setting counts from
// the next wait.
engine::Routine ResourcesWidget::Count() {
    while (true) {
        co_await engine::WaitForSeconds(m_counter.delay());
        if (m_counter.Step(engine::Time::deltaTime())) WriteText();
    }
}

void ResourcesWidget::WriteText() {
    engine::Text* text = m_currentValue.get();
    if (!text) return;
    m_buffer.assign(m_resourcePrefix);
    // The "{0:n0}" item written directly: thousands separators, no decimals.
    m_buffer += engine::ToString(m_counter.followValue(), "n0");
    m_buffer += m_resourceSuffix;
    // A text that already reads the same is not set again.
    if (m_buffer != text->text()) text->SetText(m_buffer);
}

}  // namespace VTUserInterface

ENGINE_REGISTER_COMPONENT(VTUserInterface::ResourcesWidget)
