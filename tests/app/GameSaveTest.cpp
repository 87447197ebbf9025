// The whole game's saving, seen from outside: a signal ends a run through the normal quit, which
// saves; a run killed at any moment leaves a file that decodes and holds the last or the previous
// save, never an older one.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>

#include "GameProcess.h"
#include "engine/core/Debug.h"
#include "engine/core/FileIO.h"
#include "services/SaveTestSupport.h"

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
        {SIGTERM, {"SDL_VIDEODRIVER=offscreen"}, {}},
        {SIGINT, {"SDL_VIDEODRIVER=offscreen"}, {}},
    };
    int boots = 0;
    for (const Case& c : cases) {
        std::vector<std::string> args = c.mode;
        // Ten minutes of frames: only the signal ends this run in time.
        for (const char* a : {"--autoplay", "--fixed-dt", "0.016", "--data-dir"}) args.push_back(a);
        args.push_back(folder.path());
        GameProcess game(args, c.env);
        // The bot's first event: the level is running.
        ASSERT_TRUE(game.WaitForOutput("hooked", 120)) << game.out() << game.err();
        game.Signal(c.signal);
        ASSERT_TRUE(game.Wait(60)) << "the run did not end on signal " << c.signal;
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
// killed too.
TEST(GameSaveTest, KilledAtAnyMomentTheSaveHoldsTheLastOrThePreviousState) {
    savetest::PrefsFolder folder;
    struct Mode {
        std::vector<std::string> args;
        double seconds = 1e9;  // how long one run takes on this build
    };
    Mode modes[] = {{{"--headless", "--frames", "20", "--data-dir", folder.path()}},
                    {{"--headless", "--autoplay", "--runs", "1", "--data-dir", folder.path()}}};

    // The quickest of three runs (the first one warms the caches), to spread the kills over it.
    for (Mode& m : modes)
        for (int i = 0; i < 3; ++i) {
            auto start = std::chrono::steady_clock::now();
            GameProcess game(m.args);
            ASSERT_TRUE(game.Wait(300));
            ASSERT_EQ(game.exitCode(), 0) << game.err();
            m.seconds =
                std::min(m.seconds, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
    SavedState last = ReadSave(folder.path());
    ASSERT_TRUE(last.clean);
    ASSERT_EQ(last.boots, 6);

    std::mt19937 rng(22);
    int kills = 0, landed = 0, leftovers = 0, rounds = 0;
    for (; kills < 200 && rounds < 400; ++rounds) {
        Mode& mode = modes[rounds % 10 == 9 ? 1 : 0];
        const std::vector<std::string>& args = mode.args;
        double& runSeconds = mode.seconds;
        // Half anywhere in the run, half in its last fifth (the quit and its save).
        const double at = rounds % 2 ? std::uniform_real_distribution<double>(0.0, 1.1)(rng)
                                     : std::uniform_real_distribution<double>(0.8, 1.05)(rng);
        auto start = std::chrono::steady_clock::now();
        GameProcess game(args);
        game.Pump(at * runSeconds);
        game.Signal(SIGKILL);
        ASSERT_TRUE(game.Wait(60));
        if (game.termSignal() == SIGKILL) ++kills;
        if (engine::FileIO::IsFile(folder.path() + "/PlayerPrefs.json.tmp")) ++leftovers;

        SavedState now = ReadSave(folder.path());
        ASSERT_TRUE(now.exists) << "round " << rounds << ": the save vanished";
        ASSERT_TRUE(now.clean) << "round " << rounds << ": the save does not decode";
        ASSERT_TRUE(now.boots == last.boots || now.boots == last.boots + 1)
            << "round " << rounds << ": " << now.boots << " runs saved after " << last.boots;
        if (now.boots == last.boots) {
            EXPECT_EQ(now.text, last.text) << "round " << rounds << ": a save half landed";
        } else {
            ++landed;
        }
        if (game.exited()) {
            EXPECT_EQ(game.exitCode(), 0);
            EXPECT_EQ(now.boots, last.boots + 1) << "round " << rounds << ": a finished run did not save";
            // Runs get quicker as the machine gets less busy: keep the kills inside them.
            runSeconds =
                std::min(runSeconds, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        last = now;
    }
    EXPECT_EQ(kills, 200);
    EXPECT_GT(landed, 0) << "some saves must land";
    EXPECT_LT(landed, rounds);
    RecordProperty("rounds", rounds);
    RecordProperty("saves_landed", landed);
    RecordProperty("temporary_files_left", leftovers);
    std::printf("%d kills in %d runs, %d saves landed, %d temporary files left behind\n", kills, rounds, landed,
                leftovers);

    // A temporary file left by a killed save is gone after the next start.
    ASSERT_TRUE(engine::FileIO::WriteAtomic(folder.path() + "/PlayerPrefs.json.tmp", "{\"half"));
    GameProcess game(modes[0].args);
    ASSERT_TRUE(game.Wait(120));
    EXPECT_EQ(game.exitCode(), 0);
    EXPECT_FALSE(engine::FileIO::IsFile(folder.path() + "/PlayerPrefs.json.tmp"));
}
