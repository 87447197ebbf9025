// A process killed at random moments while it saves must restart with every bucket holding
// either its last or its previous saved state.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "SaveTestSupport.h"

using namespace VTCore::SaveData;

namespace {

// Each bucket gets a value of generation g; payloads are large and poorly compressible so that
// a save takes long enough to be hit.
std::string Payload(int g, const char* salt) {
    std::mt19937 rng(static_cast<unsigned>(g) * 7919u + static_cast<unsigned>(salt[0]));
    std::string s = "gen" + std::to_string(g) + "-";
    for (int i = 0; i < 20000; ++i) s.push_back(static_cast<char>('!' + rng() % 90));
    return s;
}

void WriteGeneration(SaveDataManager& store, int g) {
    store.SetString("vendor_id", "", Payload(g, "device"));
    store.SetInt("total_number_of_plays", "", g);
    store.SetString("debugger_settings", "", Payload(g, "debug"));
    store.SetInt("MUSIC_ENABLED", "", g);
    store.SetInt("haptic_enabled", "", g);
    store.SetInt("current_level", "", g);
    store.SetString("current_cosmetic", "", Payload(g, "game"));
    for (int i = 0; i < 50; ++i) store.SetInt("best_score", std::to_string(i), g + i);
    store.SetInt("sample_ley", "", g);
}

// The generation every bucket holds, or -2 when the buckets disagree or a payload is off.
int ReadGeneration(SaveDataManager& store) {
    int g = store.GetInt("sample_ley", "", 0);
    if (g == 0) {
        // Nothing saved yet: every bucket must be empty.
        for (auto& b : store.buckets())
            if (!b->GetData().empty()) return -2;
        return 0;
    }
    bool ok = store.GetString("vendor_id", "", "") == Payload(g, "device") &&
              store.GetInt("total_number_of_plays", "", -1) == g &&
              store.GetString("debugger_settings", "", "") == Payload(g, "debug") &&
              store.GetInt("MUSIC_ENABLED", "", -1) == g && store.GetInt("haptic_enabled", "", -1) == g &&
              store.GetInt("current_level", "", -1) == g &&
              store.GetString("current_cosmetic", "", "") == Payload(g, "game");
    for (int i = 0; i < 50 && ok; ++i) ok = store.GetInt("best_score", std::to_string(i), -1) == g + i;
    return ok ? g : -2;
}

[[noreturn]] void SaverChild(int reportFd) {
    engine::PlayerPrefs::Reload();
    auto store = savetest::NewStore();
    int g = store->GetInt("sample_ley", "", 0);
    for (int n = 0; n < 100000; ++n) {
        ++g;
        WriteGeneration(*store, g);
        store->SaveToDisk();
        if (!engine::PlayerPrefs::Save()) _exit(3);
        if (write(reportFd, &g, sizeof g) != sizeof g) _exit(4);
    }
    _exit(0);
}

}  // namespace

// How long a child takes to start and save once on this build (sanitizers make it much slower).
std::chrono::microseconds OneSaveCycle() {
    savetest::PrefsFolder scratch;
    auto start = std::chrono::steady_clock::now();
    auto store = savetest::NewStore();
    WriteGeneration(*store, 1);
    store->SaveToDisk();
    engine::PlayerPrefs::Save();
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
}

TEST(SaveKillTest, EveryRestartSeesTheLastOrThePreviousSave) {
    // Kills land anywhere from before the first save to a few saves in.
    const auto cycle = std::max<int64_t>(OneSaveCycle().count(), 200);
    savetest::PrefsFolder folder;
    std::mt19937 rng(12345);
    int lastReported = 0;
    int kills = 0, inFlight = 0;
    for (int round = 0; round < 220; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            SaverChild(fds[1]);
        }
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % static_cast<uint64_t>(4 * cycle)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        if (WIFSIGNALED(status)) ++kills;
        int g = 0;
        while (read(fds[0], &g, sizeof g) == sizeof g) lastReported = g;
        close(fds[0]);

        engine::PlayerPrefs::Reload();
        auto store = savetest::NewStore();
        int found = ReadGeneration(*store);
        // The save that was running when the kill came may or may not have landed.
        ASSERT_TRUE(found == lastReported || found == lastReported + 1)
            << "round " << round << ": found generation " << found << ", last reported " << lastReported;
        if (found == lastReported + 1) ++inFlight;
        lastReported = found;
    }
    EXPECT_GE(kills, 200);
    EXPECT_GT(lastReported, 0) << "the children got to save";
    RecordProperty("saves_landed_unreported", inFlight);
}
