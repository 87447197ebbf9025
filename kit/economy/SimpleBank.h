#pragma once
// The soft currency: a 64-bit balance kept in the save store under "simple_bank_money". Every
// change is written through at once and announced by MoneyValueChanged (after the store holds it).
// Additions saturate at the 64-bit limits instead of wrapping.
#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "services/MonoSingleton.h"

namespace VTGameplay {

class SimpleBank : public VTCore::Utils::MonoSingleton<SimpleBank> {
public:
    using LongDelegate = engine::Delegate<int64_t>;

    static constexpr const char* SAVE_KEY = "simple_bank_money";

    // newValue: the balance after the change.
    static inline engine::Event<int64_t> MoneyValueChanged;

    // Loads the stored balance (default 0) and announces it.
    void Init() override;

    int64_t Money() const { return m_money; }
    // Negative amounts subtract. `context` names the source ("offline_earnings", "debug"...); unused.
    void AddMoney(int64_t money, const std::string& context = "none");
    void OverrideMoney(int64_t money);
    // False and nothing changes when the balance is below `cost`.
    bool Purchase(int64_t cost);
    bool CanAfford(int64_t cost) const { return m_money >= cost; }

    template <class V>
    void Reflect(V& v) {
        MonoSingleton<SimpleBank>::Reflect(v);
    }

private:
    void Store();

    int64_t m_money = 0;  // the balance; may be negative after AddMoney/OverrideMoney
};

}  // namespace VTGameplay
