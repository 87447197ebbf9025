/*
 * Implements two components that record when they wake or start, and a fixture that gives a test
 * its own folders. The records go to the shared g_events, which SetUp empties so that a test sees
 * just its own. SetUp also points DataFolders at a new temporary tree, and TearDown restores the
 * old paths before deleting it.
 */
#include "CoreDataSupport.h"

#include <cstdlib>

#include "engine/core/DataFolders.h"
#include "engine/core/FileIO.h"
#include "engine/core/Transform.h"

namespace coretest {

ENGINE_REGISTER_COMPONENT(TestProbe)
ENGINE_REGISTER_COMPONENT(TestMarker)

std::vector<std::string> g_events;

void TestProbe::Awake() {
    // The peer's speed shows whether its fields were filled in by then; the cast drops fractions,
    // so 2.5 reads as 2.
    std::string peer = m_peer ? m_peer->name() + " speed " + std::to_string(static_cast<int>(m_peer->m_speed)) : "none";
    g_events.push_back(name() + ".Awake peer=" + peer);
}

void TestMarker::Awake() { g_events.push_back(name() + ".Awake"); }
void TestMarker::Start() { g_events.push_back(name() + ".Start"); }

void DataFolderTest::SetUp() {
    char tmpl[] = "/tmp/gt-coredata-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    // mkdtemp has by now replaced the X's in place.
    m_root = tmpl;
    m_assets = m_root + "/assets";
    m_data = m_root + "/data";
    engine::FileIO::CreateDirectories(m_assets + "/Scenes");
    engine::FileIO::CreateDirectories(m_assets + "/Resources");
    // Saved before the Set calls below overwrite them.
    m_oldAssets = engine::DataFolders::assets();
    m_oldData = engine::DataFolders::persistent();
    engine::DataFolders::SetAssets(m_assets);
    engine::DataFolders::SetPersistent(m_data);
    g_events.clear();
}

void DataFolderTest::TearDown() {
    engine::DataFolders::SetAssets(m_oldAssets);
    engine::DataFolders::SetPersistent(m_oldData);
    std::system(("rm -rf '" + m_root + "'").c_str());
}

void DataFolderTest::WriteAsset(const std::string& relative, const std::string& text) {
    ASSERT_TRUE(engine::FileIO::WriteAtomic(m_assets + "/" + relative, text));
}

void DataFolderTest::WriteData(const std::string& relative, const std::string& text) {
    ASSERT_TRUE(engine::FileIO::WriteAtomic(m_data + "/" + relative, text));
}

}  // namespace coretest
