/*
 * Turns the time between two Update calls into a frame rate and writes the mean over a sliding
 * window to a text. Awake comes first: it finds the text and sets the time the first sample is
 * measured from.
 */
#include "kit/ui/FrameCounterWidget.h"

#include <chrono>

#include "engine/core/Format.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Text.h"

namespace VTUserInterface {

void FrameCounterWidget::Awake() {
    m_text = GetComponent<engine::Text>();
    // One slot more than the window, because Update inserts before it trims.
    m_fps.reserve(SAMPLES + 1);
    m_lastTime = Now();
}

void FrameCounterWidget::SetClock(std::function<int64_t()> clock) {
    m_clock = std::move(clock);
    // Restarts the measurement, so that the next sample does not subtract one clock's time from
    // another's.
    m_lastTime = Now();
}

int64_t FrameCounterWidget::Now() const {
    if (m_clock) return m_clock();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void FrameCounterWidget::Update() {
    const int64_t now = Now();
    // Two frames inside one millisecond give an infinite sample; it shows until it leaves the window.
    const float sample = static_cast<float>(1.0 / (static_cast<double>(now - m_lastTime) / 1000.0));
    m_fps.insert(m_fps.begin(), sample);
    if (m_fps.size() > SAMPLES) m_fps.pop_back();
    float sum = 0.0f;
    for (float f : m_fps) sum += f;
    // Averages rates, not durations: frames of 10 ms and 20 ms give (100 + 50) / 2 = 75.
    const float mean = sum / static_cast<float>(m_fps.size());
    if (engine::Text* text = m_text.get()) text->SetText("FPS: " + engine::ToString(mean, "#.##"));
    m_lastTime = now;
}

}  // namespace VTUserInterface

ENGINE_REGISTER_COMPONENT(VTUserInterface::FrameCounterWidget)
