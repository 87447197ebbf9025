#pragma once
#include "services/SaveDataInterface.h"

namespace VTCore::SaveData {

// The game's buckets: "BUCKET_GAMEPLAYSUBMODULE", then "BUCKET_GAMEPLAY".
class ProjectSaveDataInterface : public SaveDataInterface {
public:
    void CreateProjectBuckets(std::vector<std::unique_ptr<BucketBase>>& bucketsToAdd) override;
    // The same buckets for stores made without the scene component (tools, tests).
    static void AppendProjectBuckets(std::vector<std::unique_ptr<BucketBase>>& bucketsToAdd);

    template <class V>
    void Reflect(V& v) {
        SaveDataInterface::Reflect(v);
    }
};

}  // namespace VTCore::SaveData
