#pragma once
// A fresh preferences folder per test, and stores built over it the way the start-up does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "services/ProjectSaveDataInterface.h"
#include "services/SaveDataManager.h"

namespace savetest {

// The project's buckets without a scene component.
class ProjectBuckets : public VTCore::SaveData::SaveDataManager::IDelegate {
public:
    void CreateProjectBuckets(std::vector<std::unique_ptr<VTCore::SaveData::BucketBase>>& out) override {
        VTCore::SaveData::ProjectSaveDataInterface::AppendProjectBuckets(out);
    }
};

class PrefsFolder {
public:
    PrefsFolder() {
        char pattern[] = "/tmp/gt-save-XXXXXX";
        m_path = mkdtemp(pattern);
        engine::Application::SetPersistentDataPath(m_path);
        engine::PlayerPrefs::Reload();
    }
    ~PrefsFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

inline std::unique_ptr<VTCore::SaveData::SaveDataManager> NewStore() {
    static ProjectBuckets buckets;
    auto store = std::make_unique<VTCore::SaveData::SaveDataManager>();
    store->Initialise(&buckets);
    return store;
}

// Writes and flushes, then drops everything in memory and reads the file again: a restart.
inline std::unique_ptr<VTCore::SaveData::SaveDataManager> Restart(VTCore::SaveData::SaveDataManager& store) {
    store.SaveToDisk();
    EXPECT_TRUE(engine::PlayerPrefs::Save());
    engine::PlayerPrefs::Reload();
    return NewStore();
}

}  // namespace savetest
