/*
 * Holds a target and a shown number, and moves the shown one closer on each Step call. It has no
 * clock of its own: the caller sets the pace and passes in the time for the haptics.
 */
#include "kit/ui/CountingValue.h"

#include <limits>

#include "services/Vostel.h"

namespace VTUserInterface {

void CountingValue::SetValue(int64_t newValue, bool animate) {
    if (!animate) {
        m_value = m_followValue = newValue;
        return;
    }
    // Repeating the current target leaves a running count alone. With 40 shown on the way to 100,
    // a new target of 150 jumps to 100 first.
    if (newValue != m_value) {
        m_followValue = m_value;
        m_value = newValue;
    }
}

void CountingValue::ClampSpeed() {
    if (m_valueInterpSpeed < 1) m_valueInterpSpeed = 1;
}

bool CountingValue::Step(float frameTime) {
    if (m_value == m_followValue) return false;
    // The gap of two extreme balances does not fit 64 bits; the step always does.
    const __int128 gap = static_cast<__int128>(m_value) - m_followValue;
    // Division truncates towards zero, so a step never overshoots: a gap of 10 with divisor 4
    // closes by 2, 2, then 1 at a time.
    __int128 step = gap / (m_valueInterpSpeed < 1 ? 1 : m_valueInterpSpeed);
    if (step == 0) step = gap > 0 ? 1 : -1;
    m_followValue = static_cast<int64_t>(m_followValue + step);

    if (m_hapticsEnabled) {
        m_hapticTimer += frameTime;
        if (m_hapticTimer >= m_timeBetweenHaptics) {
            VTCore::Vostel::TriggerHaptics(m_hapticType);
            // Subtracting keeps the time beyond the interval for the next tick.
            m_hapticTimer -= m_timeBetweenHaptics;
        }
    }
    return true;
}

}  // namespace VTUserInterface
