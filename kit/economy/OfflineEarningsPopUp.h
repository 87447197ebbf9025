#pragma once
// The popup that pays offline earnings: it shows the money earned while the app was away and
// pays it into the bank when the player continues. Opened by the upgrade manager from
// "Prefabs/Popups/OfflineEarningsPopUp" on top of the core canvas.
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "services/PopUpBase.h"

namespace engine {
class Text;
}

namespace VTGameplay {

class OfflineEarningsPopUp : public VTCore::UI::PopUpBase {
public:
    // An offline earnings popup exists and has not been collected or destroyed.
    static bool IsShowing() { return s_isShowing; }

    // m_amount := round_half_even(earningsPerMinute) * whole minutes of `time` (seconds), at most
    // the 32-bit limit; the text shows m_symbol and the amount in m_earnedAmountFormat.
    void Configure(float time, float earningsPerMinute);
    // Button hook: stores the collection time, pays m_amount into the bank, closes. Pays once.
    void OnContinueButtonPressed();
    int Amount() const { return m_amount; }

    void Awake() override;
    void OnDestroy() override;

    template <class V>
    void Reflect(V& v) {
        VTCore::UI::PopUpBase::Reflect(v);
        v.Field("m_amountUI", m_amountUI);
        v.Field("m_earnedAmountFormat", m_earnedAmountFormat);
        v.Field("m_symbol", m_symbol);
        v.Action("OnContinueButtonPressed", &OfflineEarningsPopUp::OnContinueButtonPressed);
    }

    // Forgets the flag (a new world starts with no popup).
    static void ResetShowing() { s_isShowing = false; }

private:
    static inline bool s_isShowing = false;      // a popup is open and not collected
    engine::Ref<engine::Text> m_amountUI;        // shows the amount
    std::string m_earnedAmountFormat = "#,##0";  // numeric format of the amount
    std::string m_symbol = "$";                  // written before the amount
    int m_amount = 0;                            // money paid on continue
    bool m_collected = false;                    // paid already: a second press does nothing
};

}  // namespace VTGameplay
