// The stored form of a save bucket (JSON wrapper, Base64, GZip, table) and the store reading it:
// what decodes must encode and decode to the same table, and every typed read must hold.
#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/platform/PlayerPrefs.h"
#include "services/BucketBase.h"
#include "services/JsonSerializer.h"
#include "services/JsonTable.h"
#include "services/ProjectSaveDataInterface.h"
#include "services/SaveDataManager.h"

namespace {

class ProjectBuckets : public VTCore::SaveData::SaveDataManager::IDelegate {
public:
    void CreateProjectBuckets(std::vector<std::unique_ptr<VTCore::SaveData::BucketBase>>& out) override {
        VTCore::SaveData::ProjectSaveDataInterface::AppendProjectBuckets(out);
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::FuzzSupport::Quiet();
    fuzz::FuzzSupport::ScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace VTCore::SaveData;
    const std::string text = fuzz::FuzzSupport::Text(data, size);
    JsonTable table;
    std::string reason;
    if (BucketBase::DecodeFromStorage(text, table, reason)) {
        std::string first;
        JsonSerializer::Serialize(table, first);
        JsonTable back;
        if (!BucketBase::DecodeFromStorage(first, back, reason)) std::abort();
        std::string second;
        JsonSerializer::Serialize(back, second);
        if (first != second) std::abort();
    }

    // The same text as the game's own bucket entry, read through the store.
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::SetString("BUCKET_GAMEPLAYSUBMODULE", text);
    static ProjectBuckets buckets;
    SaveDataManager store;
    store.Initialise(&buckets);
    (void)store.GetInt("current_level", "", 0);
    (void)store.GetFloat("upgrade_decay", "", 0.0f);
    (void)store.GetLong("simple_bank_money", "", 0);
    (void)store.GetString("current_cosmetic", "", "");
    (void)store.GetList<std::string>("unlocked_items", "");
    (void)store.GetList<int>("seen_cosmetics", "");
    (void)store.GetDictionary<std::string, int>("upgrade_afford_cost", "");
    store.SetInt("current_level", "", 3);
    store.SaveToDisk();
    return 0;
}
