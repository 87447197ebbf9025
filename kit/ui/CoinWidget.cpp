/*
 * Connects the bank's static balance event to a CountingValue and writes the shown number as text.
 * An event only moves the target; the Count routine then steps the shown value and rewrites the
 * text after each step that changed it.
 */
#include "kit/ui/CoinWidget.h"

#include "engine/core/Format.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "kit/economy/SimpleBank.h"

namespace VTUserInterface {

// Until this sets m_started, OnEnable starts no routine, so counting begins only after the balance
// is loaded and the speed is limited.
void CoinWidget::Start() {
    VTGameplay::SimpleBank::MoneyValueChanged.Add(this, &CoinWidget::HandleMoneyEarned);
    m_started = true;
    VTGameplay::SimpleBank* bank = VTGameplay::SimpleBank::Instance();
    m_counter.SetValue(bank ? bank->Money() : 0, false);
    m_counter.ClampSpeed();
    m_routine = StartRoutine(Count());
    WriteText();
}

void CoinWidget::OnEnable() {
    // Routines stop with the widget; one that comes back counts again.
    if (m_started) m_routine = StartRoutine(Count());
}

void CoinWidget::OnDestroy() {
    if (m_started) VTGameplay::SimpleBank::MoneyValueChanged.Remove(this, &CoinWidget::HandleMoneyEarned);
    BaseBehaviour::OnDestroy();
}

void CoinWidget::SetValue(int64_t newValue, bool animate) {
    m_counter.SetValue(newValue, animate);
    WriteText();
}

engine::Routine CoinWidget::Count() {
    while (true) {
        // The delay is read again on every pass, so a SetSpeed call takes effect from the next
        // wait.
        co_await engine::WaitForSeconds(m_counter.delay());
        if (m_counter.Step(engine::Time::deltaTime())) WriteText();
    }
}

void CoinWidget::WriteText() {
    engine::Text* text = m_currentMoney.get();
    if (!text) return;
    m_buffer.assign(m_currencyPrefix);
    m_buffer += engine::ToString(m_counter.followValue());
    m_buffer += m_currencySuffix;
    // An unchanged string is not handed to the text component again.
    if (m_buffer != text->text()) text->SetText(m_buffer);
}

}  // namespace VTUserInterface

ENGINE_REGISTER_COMPONENT(VTUserInterface::CoinWidget)
