/*
 * Checks where saved files live and how saves from an older folder are taken over, using real
 * files under a temporary directory. The fixture points XDG_DATA_HOME into that directory, so the
 * folder the code picks is a scratch one. The helpers write and read saves by switching the
 * process-wide persistent folder and reloading the preferences, in that order. Environment, folder
 * and preferences are shared by the whole process, so they are put back after each test.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "engine/core/DataFolders.h"
#include "engine/core/Debug.h"
#include "engine/core/FileIO.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PrefFolder.h"

using namespace engine;

namespace {

class PrefFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so the template has to be a
        // writable array and not a string literal.
        char tmpl[] = "/tmp/gt-pref-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
        const char* xdg = std::getenv("XDG_DATA_HOME");
        // Kept apart from the value, because a variable that was set but empty must be restored
        // differently from one that was unset.
        m_hadXdg = xdg != nullptr;
        if (xdg) m_oldXdg = xdg;
        setenv("XDG_DATA_HOME", (m_dir + "/xdg").c_str(), 1);
        m_oldPersistent = DataFolders::persistent();
    }
    void TearDown() override {
        if (m_hadXdg)
            setenv("XDG_DATA_HOME", m_oldXdg.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        DataFolders::SetPersistent(m_oldPersistent);
        // The reload follows the folder's restoration; the other way round, the preferences would
        // be read from the temporary directory again.
        PlayerPrefs::Reload();
        std::system(("rm -rf '" + m_dir + "'").c_str());
    }
    // A save as an older build left it: preferences, a ghost run and the debug log.
    void WriteOldSave(const std::string& folder) {
        DataFolders::SetPersistent(folder);
        // Drops values loaded from an earlier folder, so the save holds nothing but what is set
        // here.
        PlayerPrefs::Reload();
        PlayerPrefs::SetInt("Money", 1234);
        ASSERT_TRUE(PlayerPrefs::Save());
        ASSERT_TRUE(FileIO::WriteAtomic(folder + "/Resources/GhostData/Track_l1_g0.bytes", "ghost"));
        ASSERT_TRUE(FileIO::WriteAtomic(folder + "/DebugLogs.txt", "old log"));
    }
    int MoneyIn(const std::string& folder) {
        DataFolders::SetPersistent(folder);
        PlayerPrefs::Reload();
        // The fallback of -1 is never a saved amount here, so a missing or unread file cannot look
        // like 1234.
        return PlayerPrefs::GetInt("Money", -1);
    }

    std::string m_dir;
    std::string m_oldXdg;
    bool m_hadXdg = false;
    std::string m_oldPersistent;
};

}  // namespace

// On the desktop SDL's folder is the one the game always used, so old saves are simply there.
TEST_F(PrefFolderTest, TheDesktopKeepsItsFolderAndItsSaves) {
    std::string old = m_dir + "/xdg/garbage-truck";
    WriteOldSave(old);
    EXPECT_EQ(PrefFolder::Path(), old);
    // The old folder and the current one are the same path here, so adopting must leave each file
    // in place.
    EXPECT_EQ(PrefFolder::Adopt(old), old);
    EXPECT_EQ(MoneyIn(PrefFolder::Path()), 1234);
    EXPECT_EQ(FileIO::ReadAll(old + "/Resources/GhostData/Track_l1_g0.bytes"), "ghost");
}

TEST_F(PrefFolderTest, SavesOfAnotherFolderMoveOnceAndNothingIsOverwritten) {
    std::string old = m_dir + "/old";
    WriteOldSave(old);
    std::string now = PrefFolder::Path();
    // Creates the clash: both folders now have a DebugLogs.txt with different text, while the
    // preferences and the ghost run exist only in the old one.
    ASSERT_TRUE(FileIO::WriteAtomic(now + "/DebugLogs.txt", "new log"));

    LogCapture log;
    EXPECT_EQ(PrefFolder::Adopt(old), now);
    // Three files were saved, but the log clashes, which leaves the preferences and the ghost run:
    // 3 - 1 = 2.
    EXPECT_TRUE(log.Contains("Moved 2 saved file(s)"));
    EXPECT_TRUE(log.Contains("already exists"));
    EXPECT_EQ(MoneyIn(now), 1234);
    EXPECT_EQ(FileIO::ReadAll(now + "/Resources/GhostData/Track_l1_g0.bytes"), "ghost");
    EXPECT_EQ(FileIO::ReadAll(now + "/DebugLogs.txt"), "new log");
    EXPECT_EQ(FileIO::ReadAll(old + "/DebugLogs.txt"), "old log") << "the clashing file stays where it was";
    // The file is gone from the old folder, so it was moved and not copied.
    EXPECT_FALSE(FileIO::IsFile(old + "/PlayerPrefs.json"));

    // A second start moves nothing more and loses nothing.
    log.Clear();
    // Only the clashing log is still in the old folder, and it is refused again, so the count is
    // 0.
    EXPECT_EQ(PrefFolder::MoveFiles(old, now), 0);
    EXPECT_EQ(MoneyIn(now), 1234);
    EXPECT_EQ(PrefFolder::MoveFiles(m_dir + "/never-existed", now), 0);
}

// The desktop finds the folder without opening SDL: it must be the folder SDL itself names, made
// the same way, for every shape of the environment.
TEST_F(PrefFolderTest, TheDesktopFolderIsTheOneSdlNamesWithoutAskingSdl) {
    const char* home = std::getenv("HOME");
    const std::string oldHome = home ? home : "";
    struct Case {
        const char* xdg;   // XDG_DATA_HOME, or null for unset
        std::string home;  // HOME
    };
    // The shapes cover a trailing slash, several missing parent folders, and the fallback to HOME
    // when XDG_DATA_HOME is unset.
    const Case cases[] = {
        {"xdg", m_dir + "/home"},   {"xdg/", m_dir + "/home"},   {"deep/er/xdg", m_dir + "/home"},
        {nullptr, m_dir + "/home"}, {nullptr, m_dir + "/home/"}, {nullptr, m_dir + "/new/home"},
    };
    for (const Case& c : cases) {
        if (c.xdg)
            setenv("XDG_DATA_HOME", (m_dir + "/" + c.xdg).c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        setenv("HOME", c.home.c_str(), 1);
        // Runs before SDL's call, so on a new path our code has to create the folders itself; SDL
        // would otherwise have made them first and hidden a failure.
        std::string ours = PrefFolder::XdgPath(PrefFolder::kAppName);
        char* sdl = SDL_GetPrefPath("", PrefFolder::kAppName);
        ASSERT_NE(sdl, nullptr) << (c.xdg ? c.xdg : c.home);
        EXPECT_EQ(ours, sdl) << (c.xdg ? c.xdg : c.home);
        SDL_free(sdl);
        struct stat st {};
        ASSERT_EQ(::stat(ours.c_str(), &st), 0);
        // Only the owner may read, write or enter the folder.
        EXPECT_EQ(st.st_mode & 0777, 0700u) << ours;
        // XdgPath ends in a slash as SDL's result does, while Path leaves it off.
        EXPECT_EQ(PrefFolder::Path() + "/", ours);
    }

    // No folder at all: nothing, and the caller keeps its own.
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    EXPECT_EQ(PrefFolder::XdgPath(PrefFolder::kAppName), "");
    EXPECT_EQ(PrefFolder::Path(), "");
    // With no folder to move to, Adopt hands its argument back, so the caller can go on using the
    // legacy path.
    EXPECT_EQ(PrefFolder::Adopt(m_dir + "/legacy"), m_dir + "/legacy");
    setenv("HOME", oldHome.c_str(), 1);
}
