#pragma once
// The money on screen: shows the bank's balance and counts up or down to each new balance in
// visible steps, with optional haptic ticks.
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "kit/ui/CountingValue.h"
#include "services/BaseBehaviour.h"

namespace VTUserInterface {

class CoinWidget : public VTCore::Utils::BaseBehaviour {
public:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    // The bank's event.
    void HandleMoneyEarned(int64_t newAmmount) { SetValue(newAmmount, true); }
    void SetValue(int64_t newValue, bool animate = true);

    const CountingValue& counter() const { return m_counter; }
    CountingValue& counter() { return m_counter; }
    void SetText(engine::Text* text) { m_currentMoney = text; }
    void SetAffixes(const std::string& prefix, const std::string& suffix) {
        m_currencyPrefix = prefix;
        m_currencySuffix = suffix;
    }

    template <class V>
    void Reflect(V& v) {
        BaseBehaviour::Reflect(v);
        m_counter.Reflect(v);
        v.Field("m_currentMoney", m_currentMoney);
        v.Field("m_currencySuffix", m_currencySuffix);
        v.Field("m_currencyPrefix", m_currencyPrefix);
    }

private:
    engine::Routine Count();
    void WriteText();

    CountingValue m_counter;                   // target and shown balance, counting settings
    engine::Ref<engine::Text> m_currentMoney;  // where the balance is written
    std::string m_currencySuffix;              // written after the number
    std::string m_currencyPrefix;              // written before the number
    std::string m_buffer;                      // the text being built (kept to reuse its memory)
    bool m_started = false;                    // first activation done, subscribed
    engine::RoutineHandle m_routine;           // the counting routine
};

}  // namespace VTUserInterface
