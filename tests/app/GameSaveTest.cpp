// The whole game's saving, seen from outside: a signal ends a run through the normal quit, which
// saves; a run killed at any moment leaves a file that decodes and holds the last or the previous
// save, never an older one.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <thread>

#include "GameProcess.h"
#include "engine/core/Debug.h"
#include "engine/core/FileIO.h"
#include "services/SaveTestSupport.h"
#include "support/TestTimeScale.h"

using apptest::GameProcess;

namespace {

struct SavedState {
    bool exists = false;
    bool clean = false;  // decoded without a warning or an error
    int boots = 0;       // stats_boot_count: one more with every run whose save landed
    std::string text;    // the whole preferences file
};

SavedState ReadSave(const std::string& folder) {
    SavedState s;
    const std::string file = folder + "/PlayerPrefs.json";
    s.exists = engine::FileIO::IsFile(file);
    s.text = engine::FileIO::ReadAll(file).value_or("");
    engine::LogCapture log;
    engine::Application::SetPersistentDataPath(folder);
    engine::PlayerPrefs::Reload();
    auto store = savetest::NewStore();
    s.boots = store->GetInt("stats_boot_count", "", 0);
    s.clean = log.Count(engine::LogType::Warning) == 0 && log.Count(engine::LogType::Error) == 0 &&
              !engine::FileIO::IsFile(file + ".corrupt");
    return s;
}

}  // namespace

TEST(GameSaveTest, SigtermAndSigintQuitThroughTheNormalQuitWhichSaves) {
    savetest::PrefsFolder folder;
    struct Case {
        int signal;
        std::vector<std::string> env;  // a window on the offscreen video driver, or none
        std::vector<std::string> mode;
    };
    const Case cases[] = {
        {SIGTERM, {}, {"--headless"}},
        {SIGINT, {}, {"--headless"}},
        // A small window: the signal reaches the same loop, and an emulated build draws it in time.
        {SIGTERM, {"SDL_VIDEODRIVER=offscreen"}, {"--width", "320", "--height", "180"}},
        {SIGINT, {"SDL_VIDEODRIVER=offscreen"}, {"--width", "320", "--height", "180"}},
    };
    int boots = 0;
    for (const Case& c : cases) {
        std::vector<std::string> args = c.mode;
        // Ten minutes of frames: only the signal ends this run in time.
        for (const char* a : {"--autoplay", "--fixed-dt", "0.016", "--data-dir"}) args.push_back(a);
        args.push_back(folder.path());
        GameProcess game(args, c.env);
        // The bot's first event: the level is running.
        ASSERT_TRUE(game.WaitForOutput("hooked", 120 * testsupport::TimeScale())) << game.out() << game.err();
        game.Signal(c.signal);
        ASSERT_TRUE(game.Wait(60 * testsupport::TimeScale())) << "the run did not end on signal " << c.signal;
        EXPECT_TRUE(game.exited()) << "ended by signal " << game.termSignal();
        EXPECT_EQ(game.exitCode(), 0) << game.err();
        EXPECT_NE(game.out().find("summary:"), std::string::npos) << "the normal end of a run";
        SavedState saved = ReadSave(folder.path());
        EXPECT_TRUE(saved.clean);
        EXPECT_EQ(saved.boots, ++boots) << "the quit saved the run";
    }
}

// Runs of the game killed with SIGKILL at random moments, many near the end where the quit saves.
// One run in ten is a bot playing the level to its end, so saves made at a level complete are
// killed too. The kills run in four chains at once, each over its own preferences folder: a chain
// spends its time waiting for its game, and the bot's level is a fixed amount of game time (about
// six thousand physics steps) that an emulated build (arm64 under qemu) plays ten times slower, so
// one chain of all the kills took eleven minutes there.
TEST(GameSaveTest, KilledAtAnyMomentTheSaveHoldsTheLastOrThePreviousState) {
    using Clock = std::chrono::steady_clock;
    constexpr int kChains = 4, kKillsPerChain = 50, kRoundsPerChain = 100;
    struct Chain {
        savetest::PrefsFolder folder;
        std::vector<std::string> args[2];  // a few frames, and the bot playing one level
        SavedState last;
        std::mt19937 rng;
        int kills = 0, landed = 0, leftovers = 0, rounds = 0;
        std::unique_ptr<GameProcess> game;  // the run in progress
        int mode = 0;
        double runSeconds[2] = {1e9, 1e9};  // how long one run of each mode takes in this chain
        std::vector<double> measured[2];    // the calibration runs' times
        Clock::time_point start, killAt;
    };
    std::vector<std::unique_ptr<Chain>> chains;
    for (int i = 0; i < kChains; ++i) {
        auto c = std::make_unique<Chain>();
        c->args[0] = {"--headless", "--frames", "20", "--data-dir", c->folder.path()};
        c->args[1] = {"--headless", "--autoplay", "--runs", "1", "--data-dir", c->folder.path()};
        c->rng.seed(22 + i);
        chains.push_back(std::move(c));
    }
    auto seconds = [](Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); };
    auto pause = [] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); };

    // How long one run of each mode takes in each chain, with the chains running at once: the
    // middle one of three, to spread the kills over it. (The quickest of three put nearly every
    // kill before the save under the emulator, whose run times vary widely.)
    for (int mode = 0; mode < 2; ++mode)
        for (int i = 0; i < 3; ++i) {
            for (auto& c : chains) {
                c->game = std::make_unique<GameProcess>(c->args[mode]);
                c->start = Clock::now();
            }
            for (bool running = true; running; pause()) {
                running = false;
                for (auto& c : chains) {
                    if (!c->game) continue;
                    if (c->game->Poll()) {
                        running = true;
                        ASSERT_LT(seconds(c->start), 300 * testsupport::TimeScale()) << "a run did not end";
                        continue;
                    }
                    c->measured[mode].push_back(seconds(c->start));
                    ASSERT_TRUE(c->game->Wait(60));
                    ASSERT_EQ(c->game->exitCode(), 0) << c->game->err();
                    c->game.reset();
                }
            }
        }
    for (auto& c : chains) {
        for (int mode = 0; mode < 2; ++mode) {
            std::sort(c->measured[mode].begin(), c->measured[mode].end());
            c->runSeconds[mode] = c->measured[mode][1];
        }
        c->last = ReadSave(c->folder.path());
        ASSERT_TRUE(c->last.clean);
        ASSERT_EQ(c->last.boots, 6);
    }

    auto startRound = [&](Chain& c) {
        c.mode = c.rounds % 10 == 9 ? 1 : 0;
        // Half anywhere in the run, half in its last fifth (the quit and its save).
        const double at = c.rounds % 2 ? std::uniform_real_distribution<double>(0.0, 1.1)(c.rng)
                                       : std::uniform_real_distribution<double>(0.8, 1.05)(c.rng);
        c.game = std::make_unique<GameProcess>(c.args[c.mode]);
        c.start = Clock::now();
        c.killAt = c.start + std::chrono::duration_cast<Clock::duration>(
                                 std::chrono::duration<double>(at * c.runSeconds[c.mode]));
    };
    for (auto& c : chains) startRound(*c);
    for (bool running = true; running; pause()) {
        running = false;
        for (size_t k = 0; k < chains.size(); ++k) {
            Chain& c = *chains[k];
            if (!c.game) continue;
            running = true;
            const bool alive = c.game->Poll();
            if (alive && Clock::now() < c.killAt) continue;
            const double ran = seconds(c.start);
            c.game->Signal(SIGKILL);
            ASSERT_TRUE(c.game->Wait(60));
            const std::string where = "chain " + std::to_string(k) + " round " + std::to_string(c.rounds);
            if (c.game->termSignal() == SIGKILL) ++c.kills;
            if (engine::FileIO::IsFile(c.folder.path() + "/PlayerPrefs.json.tmp")) ++c.leftovers;

            SavedState now = ReadSave(c.folder.path());
            ASSERT_TRUE(now.exists) << where << ": the save vanished";
            ASSERT_TRUE(now.clean) << where << ": the save does not decode";
            ASSERT_TRUE(now.boots == c.last.boots || now.boots == c.last.boots + 1)
                << where << ": " << now.boots << " runs saved after " << c.last.boots;
            if (now.boots == c.last.boots) {
                EXPECT_EQ(now.text, c.last.text) << where << ": a save half landed";
            } else {
                ++c.landed;
            }
            if (c.game->exited()) {
                EXPECT_EQ(c.game->exitCode(), 0);
                EXPECT_EQ(now.boots, c.last.boots + 1) << where << ": a finished run did not save";
                // Runs get quicker as the machine gets less busy: keep the kills inside them.
                c.runSeconds[c.mode] = std::min(c.runSeconds[c.mode], ran);
            }
            c.last = now;
            c.game.reset();
            if (++c.rounds < kRoundsPerChain && c.kills < kKillsPerChain) startRound(c);
        }
    }
    int kills = 0, landed = 0, leftovers = 0, rounds = 0;
    for (auto& c : chains) {
        EXPECT_EQ(c->kills, kKillsPerChain);
        kills += c->kills;
        landed += c->landed;
        leftovers += c->leftovers;
        rounds += c->rounds;
    }
    EXPECT_GT(landed, 0) << "some saves must land";
    EXPECT_LT(landed, rounds);
    RecordProperty("rounds", rounds);
    RecordProperty("saves_landed", landed);
    RecordProperty("temporary_files_left", leftovers);
    std::printf("%d kills in %d runs, %d saves landed, %d temporary files left behind\n", kills, rounds, landed,
                leftovers);

    // A temporary file left by a killed save is gone after the next start.
    const std::string& folder = chains[0]->folder.path();
    ASSERT_TRUE(engine::FileIO::WriteAtomic(folder + "/PlayerPrefs.json.tmp", "{\"half"));
    GameProcess game(chains[0]->args[0]);
    ASSERT_TRUE(game.Wait(120 * testsupport::TimeScale()));
    EXPECT_EQ(game.exitCode(), 0);
    EXPECT_FALSE(engine::FileIO::IsFile(folder + "/PlayerPrefs.json.tmp"));
}
