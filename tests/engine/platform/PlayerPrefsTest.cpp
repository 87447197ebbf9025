/*
 * Drives the preferences through real files in a throwaway folder: values are set in memory,
 * written by Save, and read back after Reload has dropped what was in memory. Other tests put
 * damaged, odd or half-written files in place first and check what is loaded, logged and kept. One
 * forks a child that saves without end and kills it, to show that a save replaces the file as a
 * whole.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/FileIO.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "support/TestTimeScale.h"

using namespace engine;

namespace {

// Points the application's data folder at a new temporary one for each test, since the preferences
// follow that path, and afterwards restores the old path before deleting the folder.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array and not a pointer to a literal, because mkdtemp replaces the X's in
        // place.
        char tmpl[] = "/tmp/gt-prefs-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
        m_oldPath = Application::persistentDataPath();
        Application::SetPersistentDataPath(m_dir);
    }
    void TearDown() override {
        Application::SetPersistentDataPath(m_oldPath);
        std::system(("rm -rf '" + m_dir + "'").c_str());
    }
    std::string File() const { return m_dir + "/PlayerPrefs.json"; }

    std::string m_dir;
    std::string m_oldPath;
};

}  // namespace

TEST_F(PlayerPrefsTest, EveryKindOfValueSurvivesSaveAndReload) {
    // The length is given because the third byte is a zero, at which a plain literal would end.
    // The first two bytes are not valid UTF-8, so the string cannot go into JSON as it is.
    const std::string binary("\xff\xfe\x00z", 4);
    PlayerPrefs::SetString("name", "Müllwagen ✓");
    PlayerPrefs::SetString("binary", binary);
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::SetInt("min", std::numeric_limits<int>::min());
    PlayerPrefs::SetInt("max", std::numeric_limits<int>::max());
    // Compared exactly after the reload, so the file must hold enough digits to give back the same
    // float.
    PlayerPrefs::SetFloat("third", 1.0f / 3.0f);
    // JSON has no number for NaN or infinity, so these two need a form of their own in the file.
    PlayerPrefs::SetFloat("nan", std::nanf(""));
    PlayerPrefs::SetFloat("inf", -std::numeric_limits<float>::infinity());
    PlayerPrefs::SetInt("gone", 1);
    PlayerPrefs::DeleteKey("gone");
    ASSERT_TRUE(PlayerPrefs::Save());

    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Müllwagen ✓");
    EXPECT_EQ(PlayerPrefs::GetString("binary"), binary);
    // HasKey is asked because an empty answer from GetString could also come from a missing key.
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    EXPECT_EQ(PlayerPrefs::GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(PlayerPrefs::GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(PlayerPrefs::GetFloat("third"), 1.0f / 3.0f);
    // NaN is not equal to itself, so EXPECT_EQ would fail even on a correct value.
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
    EXPECT_EQ(PlayerPrefs::GetFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    // A value of another kind answers the caller's default.
    EXPECT_EQ(PlayerPrefs::GetInt("name", 7), 7);
    // Numbers are not converted either: the stored int answers the float default.
    EXPECT_EQ(PlayerPrefs::GetFloat("max", 0.5f), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("missing", "dflt"), "dflt");

    PlayerPrefs::DeleteAll();
    // Saved and reloaded, so the check shows that the deletion reached the file and not just
    // memory.
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("name"));
}

TEST_F(PlayerPrefsTest, ChangesWithoutSaveAreLostAndFoldersAreKeptApart) {
    PlayerPrefs::SetInt("coins", 10);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("coins", 99);
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 10);

    // Another data folder has its own preferences; coming back reads the first file again.
    std::string other = m_dir + "/other";
    Application::SetPersistentDataPath(other);
    // No Reload is called: the change of path alone switches to the other set.
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    PlayerPrefs::SetInt("coins", 3);
    // The folder does not exist yet, so Save has to create it.
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(FileIO::IsFile(other + "/PlayerPrefs.json"));
    Application::SetPersistentDataPath(m_dir);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 10);
}

TEST_F(PlayerPrefsTest, CorruptFileIsKeptAsideAndPrefsStartEmpty) {
    // A text cut off in the middle of an entry, valid JSON of the wrong shape, and bytes that are
    // no JSON at all. The first already names the key "a", so the check below also shows that
    // nothing is taken from a half-read file.
    for (const char* bad : {"{\"entries\": [ {\"key\": \"a\"", "[1,2,3]", "\x01\x02 not json"}) {
        ASSERT_TRUE(FileIO::WriteAtomic(File(), bad));
        LogCapture log;
        PlayerPrefs::Reload();
        EXPECT_FALSE(PlayerPrefs::HasKey("a")) << bad;
        EXPECT_EQ(log.Count(LogType::Warning), 1) << bad;
        // The copy holds the exact bytes, and each round's copy replaces the one before.
        EXPECT_EQ(FileIO::ReadAll(File() + ".corrupt").value_or(""), bad);
        PlayerPrefs::SetInt("a", 1);
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Reload();
        EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    }
}

TEST_F(PlayerPrefsTest, MalformedEntriesAreSkippedAndTheRestLoads) {
    ASSERT_TRUE(FileIO::WriteAtomic(File(), R"({"entries": [
        {"key": "ok", "type": "int", "value": 5},
        {"key": "huge", "type": "int", "value": 99999999999},
        {"key": "what", "type": "colour", "value": 1},
        {"type": "int", "value": 1}]})"));
    LogCapture log;
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("ok"), 5);
    EXPECT_FALSE(PlayerPrefs::HasKey("huge"));
    EXPECT_FALSE(PlayerPrefs::HasKey("what"));
    // Three entries are bad, one beyond the int maximum of 2147483647, one of an unknown type and
    // one without a key, yet they share a single warning.
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    EXPECT_FALSE(FileIO::IsFile(File() + ".corrupt"));
}

// A child saves ever-changing large preferences in a loop and is killed at random moments: the
// file must always hold one complete generation.
TEST_F(PlayerPrefsTest, KillDuringSaveLeavesOldOrNewContents) {
    constexpr int kKeys = 64;
    // The text depends on both generation and key, so a file mixed from two saves cannot match.
    // Generation 27 and key 3 give 2003 times 'b' followed by "27". With 64 keys a save is about
    // 130 KB, long enough for a kill to land inside it.
    auto value = [](int generation, int key) {
        return std::string(2000 + key, static_cast<char>('a' + generation % 26)) + std::to_string(generation);
    };
    std::mt19937 rng(1234);
    int lastSeen = -1;
    for (int round = 0; round < 40; ++round) {
        // Empties the output buffers before the fork, or the child would inherit their contents
        // and could print them a second time.
        fflush(nullptr);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Debug::SetEchoLevel(LogType::Error, false);
            // Starting at round * 1000 keeps the numbers rising from round to round as long as a
            // child makes fewer than 1000 saves. The loop has no end, so the child never returns
            // into the test framework.
            for (int generation = round * 1000;; ++generation) {
                PlayerPrefs::SetInt("generation", generation);
                for (int k = 0; k < kKeys; ++k) PlayerPrefs::SetString("key" + std::to_string(k), value(generation, k));
                PlayerPrefs::Save();
            }
        }
        const double scale = testsupport::TimeScale();
        // Waits between 0.5 and 30 ms, stretched by the time scale.
        usleep(std::uniform_int_distribution<int>(static_cast<int>(500 * scale), static_cast<int>(30000 * scale))(rng));
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so nothing writes to the folder while the parent
        // reads it.
        waitpid(child, &status, 0);

        PlayerPrefs::Reload();
        // Having no file is fine only until some save has been seen.
        if (!PlayerPrefs::HasKey("generation")) {
            EXPECT_EQ(lastSeen, -1) << "a saved file vanished in round " << round;
            continue;
        }
        int generation = PlayerPrefs::GetInt("generation", -1);
        // Equal when the child was killed before its first save was complete, which leaves the
        // previous round's file.
        EXPECT_GE(generation, lastSeen);
        lastSeen = generation;
        for (int k = 0; k < kKeys; ++k)
            ASSERT_EQ(PlayerPrefs::GetString("key" + std::to_string(k)), value(generation, k))
                << "round " << round << " key " << k;
        EXPECT_FALSE(FileIO::IsFile(File() + ".corrupt"));
    }
    // Without this the test would pass even if every child were killed too early to save anything.
    EXPECT_GE(lastSeen, 0) << "no save ever completed";
}

// What the data folder may hold instead of a plain preferences file: start-up neither hangs nor
// loses the reason, and a killed save's temporary file is gone after the next start.
TEST_F(PlayerPrefsTest, OddDataFoldersNeitherHangNorHideTheReason) {
    // A FIFO: opening it for reading would wait for a writer for ever.
    ASSERT_EQ(mkfifo(File().c_str(), 0644), 0);
    {
        LogCapture log;
        PlayerPrefs::Reload();
        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
        EXPECT_TRUE(log.Contains("it is not a regular file")) << (log.lines().empty() ? "" : log.lines()[0].message);
        EXPECT_EQ(log.Count(LogType::Error), 1);
        PlayerPrefs::SetInt("a", 1);
        // The save puts a regular file in the FIFO's place, which the reload then reads.
        EXPECT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Reload();
        EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    }

    // A file where the data folder should be: the save fails and says why.
    const std::string blocked = m_dir + "/blocked";
    ASSERT_TRUE(FileIO::WriteAtomic(blocked, "not a folder"));
    Application::SetPersistentDataPath(blocked);
    {
        LogCapture log;
        PlayerPrefs::SetInt("a", 2);
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_TRUE(log.Contains("Cannot create folder '" + blocked + "': a file of that name is in the way"));
        EXPECT_TRUE(log.Contains("PlayerPrefs: could not save"));
    }
    Application::SetPersistentDataPath(m_dir);

    // A temporary file left by a killed save is removed when the preferences are read.
    ASSERT_TRUE(FileIO::WriteAtomic(File() + ".tmp", "{\"entries\": [ {\"key\": \"half"));
    PlayerPrefs::Reload();
    EXPECT_FALSE(FileIO::IsFile(File() + ".tmp"));
    // The 1 saved over the FIFO: the 2 belonged to the blocked folder and never reached the disk.
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
}
