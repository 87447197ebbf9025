#pragma once
// A scratch assets folder of tiny scenario pieces, and helpers to look at what they became.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/DataFolders.h"
#include "engine/core/FileIO.h"
#include "engine/core/Vector3.h"

namespace levelstest {

// A piece: its root at `authored` (a position the handler overrides) with the three points, and
// one child one unit along the root's local x.
inline std::string Piece(const std::string& name, engine::Vector3 start, engine::Vector3 end, engine::Vector3 forward,
                         engine::Vector3 authored = {}) {
    auto v = [](engine::Vector3 p) {
        return "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + "]";
    };
    return R"({"objects": [{"name": ")" + name + R"(", "transform": {"localPosition": )" + v(authored) +
           R"(}, "components": [{"type": "VTGameplay::SceneRoot", "fields": {"m_startPosition": )" + v(start) +
           R"(, "m_endPosition": )" + v(end) + R"(, "m_endPointForward": )" + v(forward) +
           R"(}}], "children": [{"name": ")" + name + R"(Child", "transform": {"localPosition": [1, 0, 0]}}]}]})";
}

class ScratchAssets : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/gt-levels-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_root = tmpl;
        engine::FileIO::CreateDirectories(m_root + "/assets/Scenes");
        engine::FileIO::CreateDirectories(m_root + "/data");
        m_oldAssets = engine::DataFolders::assets();
        m_oldData = engine::DataFolders::persistent();
        engine::DataFolders::SetAssets(m_root + "/assets");
        engine::DataFolders::SetPersistent(m_root + "/data");
        // Straight: 10 along +z. Turn: ends 5 right and 5 on, continuing along +x. Offset: starts
        // away from its origin. NoRoot: a scene without a root.
        WriteScene("Straight", Piece("Straight", {0, 0, 0}, {0, 0, 10}, {0, 0, 1}, {5, 0, 5}));
        WriteScene("Turn", Piece("Turn", {0, 0, 0}, {5, 0, 5}, {1, 0, 0}));
        WriteScene("Offset", Piece("Offset", {1, 2, 3}, {1, 2, 13}, {0, 0, 1}));
        WriteScene("NoRoot", R"({"objects": [{"name": "Loose"}]})");
    }
    void TearDown() override {
        engine::DataFolders::SetAssets(m_oldAssets);
        engine::DataFolders::SetPersistent(m_oldData);
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }
    void WriteScene(const std::string& name, const std::string& text) {
        ASSERT_TRUE(engine::FileIO::WriteAtomic(m_root + "/assets/Scenes/" + name + ".scene.json", text));
    }
    std::string m_root;

private:
    std::string m_oldAssets;
    std::string m_oldData;
};

}  // namespace levelstest
