#pragma once
// "FPS: " and the mean frame rate of the last 30 frames, measured on the wall clock.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "services/BaseBehaviour.h"

namespace engine {
class Text;
}

namespace VTUserInterface {

class FrameCounterWidget : public VTCore::Utils::BaseBehaviour {
public:
    static constexpr size_t SAMPLES = 30;

    void Awake() override;
    void Update() override;

    // Milliseconds since 1970 by default; tests give their own clock.
    void SetClock(std::function<int64_t()> clock);
    const std::vector<float>& samples() const { return m_fps; }

    template <class V>
    void Reflect(V& v) {
        BaseBehaviour::Reflect(v);
    }

private:
    int64_t Now() const;

    engine::Ref<engine::Text> m_text;  // the text on the same object
    int64_t m_lastTime = 0;            // epoch milliseconds of the previous frame
    std::vector<float> m_fps;          // frames per second, newest first, at most SAMPLES
    std::function<int64_t()> m_clock;  // null: the system clock
};

}  // namespace VTUserInterface
