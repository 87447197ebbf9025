#pragma once
#include "services/SaveDataInterface.h"

namespace VTCore::SaveData {

// The game's buckets: "BUCKET_GAMEPLAYSUBMODULE", then "BUCKET_GAMEPLAY".
class ProjectSaveDataInterface : public SaveDataInterface {
public:
    void CreateProjectBuckets(std::vector<std::unique_ptr<BucketBase>>& bucketsToAdd) override;

    template <class V> void Reflect(V& v) { SaveDataInterface::Reflect(v); }
};

}  // namespace VTCore::SaveData
