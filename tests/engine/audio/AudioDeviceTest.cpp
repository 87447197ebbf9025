// Opening the sound device: a machine without a sound card says so in one warning, and nothing
// else reaches the terminal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Runs `f` with the process's stderr going to a file and returns what was written there.
template <class F>
std::string CaptureStderr(F&& f) {
    char path[] = "/tmp/gt-stderr-XXXXXX";
    int file = mkstemp(path);
    if (file < 0) return "mkstemp failed";
    std::fflush(stderr);
    int saved = dup(2);
    dup2(file, 2);
    f();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    close(file);
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::remove(path);
    return text.str();
}

}  // namespace

TEST(AudioDeviceTest, OpeningTheAlsaDeviceWritesOnlyOneWarningAtMost) {
    World world;
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    LogCapture log;
    bool opened = false;
    std::string written = CaptureStderr([&] { opened = AudioSystem::UseDeviceSink(); });
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(written.find("ALSA lib"), std::string::npos) << written;
    if (opened) {
        EXPECT_EQ(log.Count(LogType::Warning), 0);
    } else {
        EXPECT_EQ(log.Count(LogType::Warning), 1);
        EXPECT_TRUE(log.Contains("Audio: no output device")) << "the one line says what is missing";
    }
    AudioSystem::UseNullSink();
}
