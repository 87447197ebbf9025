/*
 * Tests how resource paths map to files. Shipped files and files written at run time lie in two
 * separate places, and a lookup prefers the written one, ignores case and takes the path without
 * its extension. Prefabs loaded this way are cached templates that stay asleep until they are
 * instantiated. The last test needs no fixture: it walks the project's own asset folder for names
 * that would collide under the lookup without case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>

#include "CoreDataSupport.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"

using namespace engine;
using namespace coretest;

namespace {

const char* kBinPrefab = R"({"root": {
  "name": "Bin",
  "components": [{"type": "coretest::TestMarker", "fields": {"m_value": 4, "m_link": {"ref": "lid"}}}],
  "children": [{"id": "lid", "name": "Lid", "components": [{"type": "coretest::TestMarker"}]}]
}})";

class ResourcesTest : public DataFolderTest {};

}  // namespace

TEST_F(ResourcesTest, WrittenFilesLoadBackByPathAndTakePrecedenceOverAssets) {
    WriteAsset("Resources/GhostData/Track_l1_g0.bytes", "shipped");
    EXPECT_EQ(Resources::LoadText("GhostData/Track_l1_g0").value_or("?"), "shipped");

    ASSERT_TRUE(Resources::WriteFile("GhostData/Track_l1_g0.bytes", "recorded"));
    ASSERT_TRUE(Resources::WriteFile("GhostData/Track_l1_g1.bytes", "second"));
    EXPECT_EQ(Resources::LoadText("GhostData/Track_l1_g0").value_or("?"), "recorded");
    EXPECT_EQ(Resources::LoadText("GhostData/Track_l1_g1").value_or("?"), "second");
    auto bytes = Resources::LoadBytes("GhostData/Track_l1_g1");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "second");
    EXPECT_TRUE(Resources::Exists("GhostData/Track_l1_g1"));
    EXPECT_FALSE(Resources::Exists("GhostData/Track_l1_g2"));
    EXPECT_FALSE(Resources::LoadText("GhostData/Track_l1_g2").has_value());

    // A file changed on disk is read again; paths ignore case like phones' resource stores.
    WriteData("Resources/GhostData/Track_l1_g1.bytes", "second, longer");
    // The earlier result must not be served again. The new text also differs in length, so the
    // change is visible even where both writes share a timestamp.
    EXPECT_EQ(Resources::LoadText("GhostData/Track_l1_g1").value_or("?"), "second, longer");
    EXPECT_EQ(Resources::LoadText("ghostdata/TRACK_l1_g1").value_or("?"), "second, longer");
}

TEST_F(ResourcesTest, PathsThatLeaveTheResourceFoldersAreRefused) {
    // This file really exists beside the Resources folder, so a failed load shows a refusal and
    // not a missing file. The three errors confirm it, one for each call.
    WriteAsset("secret.txt", "no");
    LogCapture log;
    EXPECT_FALSE(Resources::LoadText("../secret").has_value());
    EXPECT_FALSE(Resources::LoadText("/etc/passwd").has_value());
    EXPECT_FALSE(Resources::WriteFile("../../escape.bytes", "x"));
    EXPECT_EQ(log.Count(LogType::Error), 3);
}

TEST_F(ResourcesTest, PrefabsLoadOnceAsSleepingTemplatesAndCopiesWakeUp) {
    WriteAsset("Resources/Prefabs/Bin.prefab.json", kBinPrefab);
    World world;
    GameObject* t = Resources::Load("Prefabs/Bin");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Resources::Load("Prefabs/Bin"), t);
    EXPECT_EQ(Resources::Load<TestMarker>("Prefabs/Bin"), t->GetComponent<TestMarker>());
    // The template's own flag stays on while its hierarchy state is off: it does not wake, yet a
    // copy takes over the flag and is active at once.
    EXPECT_TRUE(t->activeSelf());
    EXPECT_FALSE(t->activeInHierarchy());
    EXPECT_TRUE(Resources::IsTemplate(t));
    EXPECT_EQ(Resources::PathOf(t), "Prefabs/Bin");
    EXPECT_TRUE(g_events.empty()) << "templates never wake";
    EXPECT_EQ(world.FindObjectOfType<TestMarker>(true), nullptr) << "templates are not scene objects";
    EXPECT_EQ(GameObject::Find("Bin"), nullptr);

    GameObject* copy = Instantiate(t);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(copy->scene(), world.activeScene());
    EXPECT_EQ(copy->GetComponent<TestMarker>()->m_value, 4);
    EXPECT_EQ(copy->GetComponent<TestMarker>()->m_link.get(), copy->transform()->Find("Lid")->gameObject());
    // The parent wakes before its child, and the root already carries its clone name by then.
    EXPECT_EQ(g_events, (std::vector<std::string>{"Bin(Clone).Awake", "Lid.Awake"}));

    LogCapture log;
    EXPECT_EQ(Resources::Load("Prefabs/Missing"), nullptr);
    EXPECT_EQ(log.Count(LogType::Warning), 1);
}

TEST_F(ResourcesTest, AnOverlayPrefabReplacesTheShippedOne) {
    WriteAsset("Resources/Prefabs/Bin.prefab.json", kBinPrefab);
    WriteData(
        "Resources/Prefabs/Bin.prefab.json",
        R"({"root": {"name": "Bin", "components": [{"type": "coretest::TestMarker", "fields": {"m_value": 9}}]}})");
    World world;
    // The file written over the shipped one wins, so the marker holds 9 and not 4.
    EXPECT_EQ(Resources::Load<TestMarker>("Prefabs/Bin")->m_value, 9);
}

// An Android package and a case-blind disk hold one of two names that differ only in case; the
// loader's case-blind match is what lets a resource path spelled differently still find its file.
TEST(ShippedAssetsTest, NoTwoNamesDifferOnlyInCase) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> seen;
    for (const auto& entry : fs::recursive_directory_iterator(GT_SOURCE_ASSETS)) {
        std::string rel = fs::relative(entry.path(), GT_SOURCE_ASSETS).generic_string();
        std::string folded = rel;
        // tolower needs an unsigned char value, since a negative char from a non-ASCII name would
        // be undefined behaviour.
        std::transform(folded.begin(), folded.end(), folded.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // emplace keeps the first entry, so on a clash it->second is the earlier name that the
        // message shows.
        auto [it, fresh] = seen.emplace(folded, rel);
        EXPECT_TRUE(fresh) << rel << " and " << it->second;
    }
    // Guards against a wrong or empty folder, where the loop would pass without checking anything.
    EXPECT_GT(seen.size(), 100u);
}
