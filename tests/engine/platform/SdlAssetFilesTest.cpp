/*
 * Checks that assets read through SDL streams arrive whole or fail with a message, both from
 * ordinary folders and under the root that marks a package. The fixture builds small asset trees
 * in a temporary directory, and tests point the process-wide assets folder at them. Short streams
 * are imitated by a hand-made SDL stream, and a package by changing the working folder while
 * marker paths are read. The assets and persistent folders are restored after each test.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/AssetFiles.h"
#include "engine/core/DataFolders.h"
#include "engine/core/Debug.h"
#include "engine/core/FileIO.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/platform/SdlAssetFiles.h"
#include "engine/ui/Font.h"
#include "engine/ui/Sprite.h"

using namespace engine;

namespace {

class SdlAssetFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/gt-assets-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
        // Also the way to the shipped assets: some tests read real files through this path after
        // or before pointing the assets folder elsewhere.
        m_oldAssets = DataFolders::assets();
        m_oldPersistent = DataFolders::persistent();
        DataFolders::SetPersistent(m_dir + "/persistent");
    }
    void TearDown() override {
        DataFolders::SetAssets(m_oldAssets);
        DataFolders::SetPersistent(m_oldPersistent);
        std::system(("rm -rf '" + m_dir + "'").c_str());
    }
    void Write(const std::string& relative, const std::string& text) {
        ASSERT_TRUE(FileIO::WriteAtomic(m_dir + "/" + relative, text));
    }

    std::string m_dir;
    std::string m_oldAssets;
    std::string m_oldPersistent;
};

// A stream that claims more bytes than it has: what a cut-off download or a damaged package gives.
struct ShortStream {
    std::string data;
    // What the stream reports as its size, independent of the data it holds; -1 is SDL's value for
    // an unknown size.
    Sint64 claimed = 0;
    size_t pos = 0;
};

// Builds a read-only stream over the caller's struct. The struct is not copied, so it must outlive
// the stream.
SDL_RWops* MakeShortStream(ShortStream* s) {
    SDL_RWops* rw = SDL_AllocRW();
    // The callbacks are plain function pointers and cannot capture, so the state travels in the
    // stream's user data.
    rw->hidden.unknown.data1 = s;
    rw->size = [](SDL_RWops* c) { return static_cast<ShortStream*>(c->hidden.unknown.data1)->claimed; };
    // Seeking is refused, so a reader cannot measure the stream by jumping to its end and has to
    // rely on the size or on reading.
    rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    rw->read = [](SDL_RWops* c, void* ptr, size_t size, size_t n) -> size_t {
        auto* st = static_cast<ShortStream*>(c->hidden.unknown.data1);
        // Never copies past the data: with 13 bytes held and 400 asked for, 13 are copied, and the
        // next read gives 0, which is the end.
        size_t take = std::min(size * n, st->data.size() - st->pos);
        std::memcpy(ptr, st->data.data() + st->pos, take);
        st->pos += take;
        // SDL expects a count of whole items, not bytes; the check avoids dividing by zero when
        // the item size is 0.
        return size ? take / size : 0;
    };
    rw->write = [](SDL_RWops*, const void*, size_t, size_t) -> size_t { return 0; };
    rw->close = [](SDL_RWops* c) {
        // Frees only the SDL structure, since the data belongs to the test.
        SDL_FreeRW(c);
        return 0;
    };
    return rw;
}

}  // namespace

TEST_F(SdlAssetFilesTest, EveryLoaderReadsThroughTheSdlStreams) {
    // Comparing the function pointers proves the SDL versions are installed, so the tests below
    // that go through AssetFiles exercise them.
    EXPECT_EQ(AssetFiles::backend().read, &SdlAssetFiles::Read);
    EXPECT_EQ(AssetFiles::backend().exists, &SdlAssetFiles::Exists);
    EXPECT_EQ(AssetFiles::backend().list, &SdlAssetFiles::List);
}

TEST_F(SdlAssetFilesTest, MissingAssetsAreNothingAndLogNothing) {
    DataFolders::SetAssets(m_dir);
    LogCapture log;
    EXPECT_FALSE(AssetFiles::Read(m_dir + "/Resources/none.json"));
    EXPECT_FALSE(AssetFiles::Exists(m_dir + "/Resources/none.json"));
    EXPECT_FALSE(AssetFiles::Read(m_dir)) << "a folder is not a file";
    EXPECT_FALSE(Resources::LoadText("none"));
    // Asking for an optional asset is quiet at this level; reporting is left to a loader that
    // cannot go on without it.
    EXPECT_TRUE(log.lines().empty());
    // A loader that needed the file says which one.
    EXPECT_FALSE(SceneLoader::LoadFile(m_dir + "/Scenes/none.scene.json", nullptr));
    EXPECT_TRUE(log.Contains("none.scene.json: cannot be read"));
}

TEST_F(SdlAssetFilesTest, AStreamEndingBeforeItsSizeIsAnErrorNotHalfAFile) {
    // The text is 13 bytes long but claims 400, so the reader must notice the gap of 387 bytes.
    ShortStream s{"{\"objects\": [", 400};
    LogCapture log;
    EXPECT_FALSE(SdlAssetFiles::ReadStream(MakeShortStream(&s), "Scenes/Street.scene.json"));
    EXPECT_TRUE(log.Contains("Cannot read 'Scenes/Street.scene.json': it ended after 13 of 400 bytes"));

    // A stream of unknown size reads to its end.
    ShortStream unknown{"all of it", -1};
    EXPECT_EQ(SdlAssetFiles::ReadStream(MakeShortStream(&unknown), "x"), "all of it");
}

TEST_F(SdlAssetFilesTest, TruncatedAssetsFailInTheirLoaderWithoutACrash) {
    // The shipped screen prefab and font, cut short as a broken copy would be.
    std::string prefab = *AssetFiles::Read(m_oldAssets + "/Resources/Prefabs/Screens/GameScreen.prefab.json");
    std::string font = *AssetFiles::Read(m_oldAssets + "/Fonts/LiberationSans-Regular.ttf");
    Write("Resources/Prefabs/Cut.prefab.json", prefab.substr(0, prefab.size() / 2));
    // A TrueType file starts with a 12-byte header and 16-byte table records, so 64 bytes hold
    // three whole records and none of the tables they point to.
    Write("Resources/Fonts/CutFace.ttf", font.substr(0, 64));
    Write("Resources/Empty.txt", "");
    DataFolders::SetAssets(m_dir);
    Sprite::SetResourceRoot("");
    World world;
    LogCapture log;
    EXPECT_EQ(Resources::Load("Prefabs/Cut"), nullptr);
    EXPECT_TRUE(log.Contains("Cut.prefab.json")) << "the error names the file";
    EXPECT_FALSE(Font::Get("CutFace")->valid());
    EXPECT_TRUE(log.Contains("CutFace.ttf' is not a TrueType font"));
    // An empty text is a text, not a missing one.
    EXPECT_EQ(Resources::LoadText("Empty"), "");
}

TEST_F(SdlAssetFilesTest, AnAssetReadTwiceGivesTheSameBytesBothTimes) {
    const std::string file = m_oldAssets + "/Fonts/LiberationSans-Regular.ttf";
    std::optional<std::string> a = AssetFiles::Read(file);
    std::optional<std::string> b = AssetFiles::Read(file);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(*a, *b);
    // A direct read from disk is the reference; two equal but equally wrong results would pass the
    // comparison above.
    EXPECT_EQ(*a, *FileIO::ReadAll(file));
    // The size floor makes sure the comparison covers a large file and not a short piece of one.
    EXPECT_GT(a->size(), 100000u);
}

// Inside a package, assets are names relative to the package's assets; SDL opens such a relative
// name from the working folder on the desktop, which stands in for the package here.
TEST_F(SdlAssetFilesTest, PackageAssetNamesReachTheLoadersUnderTheMarkerRoot) {
    // The marker root and its slash are cut off, leaving the name a package uses; a path outside
    // the root passes unchanged.
    EXPECT_EQ(SdlAssetFiles::StreamName(std::string(SdlAssetFiles::kAndroidAssetsRoot) + "/Resources/a.json"),
              "Resources/a.json");
    EXPECT_EQ(SdlAssetFiles::StreamName("/abs/Resources/a.json"), "/abs/Resources/a.json");

    Write("Resources/GhostData/Track_l1_g0.bytes", "{\"frames\":[]}");
    char old[4096];
    ASSERT_NE(getcwd(old, sizeof old), nullptr);
    // Relative names resolve against the working folder, which belongs to the whole process. All
    // reads happen before the return to the old folder, and the results are checked afterwards.
    ASSERT_EQ(chdir(m_dir.c_str()), 0);
    DataFolders::SetAssets(SdlAssetFiles::kAndroidAssetsRoot);
    // Two reads in a row show that the second starts at the beginning again.
    std::optional<std::string> twice[2] = {Resources::LoadText("GhostData/Track_l1_g0"),
                                           Resources::LoadText("GhostData/Track_l1_g0")};
    bool exists = Resources::Exists("GhostData/Track_l1_g0");
    bool missing = Resources::Exists("GhostData/Track_l1_g9");
    ASSERT_EQ(chdir(old), 0);
    EXPECT_EQ(twice[0], "{\"frames\":[]}");
    EXPECT_EQ(twice[1], twice[0]);
    EXPECT_TRUE(exists);
    EXPECT_FALSE(missing);
}

// A package cannot list its folders; the packed index lets names of any case find their asset.
TEST_F(SdlAssetFilesTest, ThePackedIndexAnswersListsAndLookupsOfAnyCase) {
    Write("Resources/Prefabs/Popups/PopUpSettings.prefab.json", R"({"root": {"name": "Settings"}})");
    Write("Resources/Prefabs/Popups/Unlisted.prefab.json", R"({"root": {"name": "Unlisted"}})");
    // The index disagrees with the disk on purpose: Unlisted exists but is left out, and Screens/A
    // is listed but never written. Answers taken from the disk would differ in both places.
    Write(SdlAssetFiles::kIndexName,
          "Resources/Prefabs/Popups/PopUpSettings.prefab.json\nResources/Prefabs/Screens/A.prefab.json\n"
          "Scenes/Street.scene.json\n");
    char old[4096];
    ASSERT_NE(getcwd(old, sizeof old), nullptr);
    ASSERT_EQ(chdir(m_dir.c_str()), 0);
    DataFolders::SetAssets(SdlAssetFiles::kAndroidAssetsRoot);
    const std::string root = SdlAssetFiles::kAndroidAssetsRoot;
    std::vector<std::string> prefabs = AssetFiles::List(root + "/Resources/Prefabs");
    // Only the next path part below the folder is listed, and once each: two lines begin with
    // Resources, yet it appears a single time.
    std::vector<std::string> top = AssetFiles::List(root);
    std::string found = Resources::ResolveFile("prefabs/POPUPS/popupsettings", {".prefab.json"});
    bool unlisted = AssetFiles::Exists(root + "/Resources/Prefabs/Popups/Unlisted.prefab.json");
    ASSERT_EQ(chdir(old), 0);
    EXPECT_EQ(prefabs, (std::vector<std::string>{"Popups", "Screens"}));
    EXPECT_EQ(top, (std::vector<std::string>{"Resources", "Scenes"}));
    // The result carries the spelling from the index, not that of the request, because names
    // inside a package are case sensitive.
    EXPECT_EQ(found, root + "/Resources/Prefabs/Popups/PopUpSettings.prefab.json");
    EXPECT_FALSE(unlisted) << "the index speaks for the package";
}
