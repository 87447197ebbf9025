/*
 * Reads the balance from Vostel once in Init, then works on the copy in memory and passes each
 * change through Store.
 */
#include "kit/economy/SimpleBank.h"

#include "engine/core/Reflect.h"
#include "kit/economy/Saturate.h"
#include "services/Vostel.h"

ENGINE_REGISTER_COMPONENT(VTGameplay::SimpleBank)

namespace VTGameplay {

void SimpleBank::Init() {
    m_money = VTCore::Vostel::GetLong(SAVE_KEY, 0);
    MoneyValueChanged.Raise(m_money);
}

// m_money must already hold the new balance here, since it is both saved and announced.
void SimpleBank::Store() {
    VTCore::Vostel::SetLong(SAVE_KEY, m_money);
    MoneyValueChanged.Raise(m_money);
}

void SimpleBank::AddMoney(int64_t money, const std::string& context) {
    (void)context;
    m_money = Saturate::Add(m_money, money);
    Store();
}

void SimpleBank::OverrideMoney(int64_t money) {
    m_money = money;
    Store();
}

bool SimpleBank::Purchase(int64_t cost) {
    // Spending the whole balance is allowed: 50 from 50 leaves 0.
    if (m_money < cost) return false;
    m_money = Saturate::Sub(m_money, cost);
    Store();
    return true;
}

}  // namespace VTGameplay
