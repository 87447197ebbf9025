// The level is heard: its music loop plays through the mixer (read from the capture sink).
#include <cmath>

#include "StreetFixture.h"
#include "engine/audio/AudioSystem.h"
#include "services/AudioAccess.h"
#include "services/Virovevi.h"

using namespace engine;

namespace {
float Peak(const std::vector<float>& samples) {
    float p = 0.0f;
    for (float s : samples) p = std::max(p, std::fabs(s));
    return p;
}

class LevelSoundTest : public StreetFixture {
protected:
    void OnLoaded() override { AudioSystem::UseCaptureSink(); }
};
}  // namespace

TEST_F(LevelSoundTest, MusicPlaysAndFollowsItsSwitch) {
    AudioSystem::ClearCaptured();
    Step(30);
    EXPECT_GT(Peak(AudioSystem::captured()), 0.01f) << "the music loop is audible";
    VTCore::Virovevi::Instance()->Audio()->SetMusicEnabled(false);
    // Let the switch's snapshot take over, and the start screen's hint finish typing (its talk
    // ticks are effects, not music).
    Step(180);
    AudioSystem::ClearCaptured();
    Step(30);
    EXPECT_LT(Peak(AudioSystem::captured()), 0.001f) << "silent with music off";
}
