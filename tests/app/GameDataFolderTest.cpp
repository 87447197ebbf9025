// The game started on hostile data: a broken start scene stops it with one line, a broken prefab
// is left out while the level runs, and odd data folders neither hang it nor hide the reason.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "GameProcess.h"

using apptest::GameProcess;
namespace fs = std::filesystem;

namespace {

class GameDataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/gt-data-XXXXXX";
        m_root = mkdtemp(pattern);
        fs::copy(GT_SOURCE_ASSETS, m_root / "assets", fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(m_root); }

    void Replace(const std::string& relative, const std::string& from, const std::string& to) {
        const fs::path file = m_root / "assets" / relative;
        std::stringstream text;
        text << std::ifstream(file).rdbuf();
        std::string s = text.str();
        const size_t at = s.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        s.replace(at, from.size(), to);
        std::ofstream(file, std::ios::trunc) << s;
    }
    std::vector<std::string> Args(const std::string& dataDir) {
        return {"--headless", "--frames", "30", "--assets", (m_root / "assets").string(), "--data-dir", dataDir};
    }

    fs::path m_root;
};

}  // namespace

TEST_F(GameDataFolderTest, ABrokenStartSceneStopsTheGameWithOneLine) {
    // The default start scene: the game of levels.
    Replace("Scenes/StreetLevels.scene.json", "\"objects\": [", "\"objects\": [{\"layer\": 1e999}, ");
    GameProcess overflow(Args((m_root / "data").string()));
    ASSERT_TRUE(overflow.Wait(60));
    EXPECT_EQ(overflow.exitCode(), 1);
    EXPECT_EQ(overflow.err(), "garbage-truck: scene 'StreetLevels' could not be loaded: " +
                                  (m_root / "assets/Scenes/StreetLevels.scene.json").string() +
                                  ": [json.exception.out_of_range.406] number overflow parsing '1e999'\n");

    std::ofstream(m_root / "assets/Scenes/Deep.scene.json", std::ios::trunc)
        << "{\"objects\": [" + std::string(200000, '[') + std::string(200000, ']') + "]}";
    std::vector<std::string> args = Args((m_root / "data").string());
    args.insert(args.end(), {"--scene", "Deep"});
    GameProcess deep(args);
    ASSERT_TRUE(deep.Wait(60));
    EXPECT_EQ(deep.exitCode(), 1);
    EXPECT_NE(deep.err().find("Deep.scene.json: nested deeper than 256 levels"), std::string::npos) << deep.err();
}

TEST_F(GameDataFolderTest, ABrokenPrefabIsLeftOutAndTheLevelRuns) {
    Replace("Resources/Prefabs/Bin.prefab.json", "{", "{\"x\": 1e400, ");
    GameProcess game(Args((m_root / "data").string()));
    ASSERT_TRUE(game.Wait(60));
    EXPECT_EQ(game.exitCode(), 0) << game.err();
    EXPECT_NE(game.err().find("Bin.prefab.json: /: not valid JSON: [json.exception.out_of_range.406] number overflow"),
              std::string::npos)
        << game.err();
    EXPECT_NE(game.out().find("summary:"), std::string::npos);
}

TEST_F(GameDataFolderTest, OddDataFoldersNeitherHangNorHideTheReason) {
    // The preferences file is a FIFO: reading it would wait for a writer for ever.
    const fs::path fifoFolder = m_root / "fifo";
    fs::create_directories(fifoFolder);
    ASSERT_EQ(mkfifo((fifoFolder / "PlayerPrefs.json").c_str(), 0644), 0);
    GameProcess fifo(Args(fifoFolder.string()));
    ASSERT_TRUE(fifo.Wait(60)) << "start-up hung on the FIFO";
    EXPECT_EQ(fifo.exitCode(), 0);
    EXPECT_NE(fifo.err().find("PlayerPrefs.json': it is not a regular file"), std::string::npos) << fifo.err();
    EXPECT_TRUE(fs::is_regular_file(fifoFolder / "PlayerPrefs.json")) << "the quit saved over it";

    // The data folder is a file: the run goes on, and the failed save says why.
    const fs::path file = m_root / "not-a-folder";
    std::ofstream(file) << "x";
    GameProcess blocked(Args(file.string()));
    ASSERT_TRUE(blocked.Wait(60));
    EXPECT_EQ(blocked.exitCode(), 0);
    const std::string reason = file.string() + "': a file of that name is in the way";
    EXPECT_NE(blocked.err().find(reason), std::string::npos) << blocked.err();
    EXPECT_NE(blocked.err().find("PlayerPrefs: could not save"), std::string::npos);
}
