/*
 * Supplies the game's own save buckets. The scene component's delegate call forwards to the static
 * function, so both routes give the same list.
 */
#include "services/ProjectSaveDataInterface.h"

#include "engine/core/Reflect.h"
#include "services/BucketGameplay.h"
#include "services/BucketGameplaySubmodule.h"

namespace VTCore::SaveData {

void ProjectSaveDataInterface::CreateProjectBuckets(std::vector<std::unique_ptr<BucketBase>>& bucketsToAdd) {
    AppendProjectBuckets(bucketsToAdd);
}

void ProjectSaveDataInterface::AppendProjectBuckets(std::vector<std::unique_ptr<BucketBase>>& bucketsToAdd) {
    // The store loads and saves the buckets in the order they are added here.
    bucketsToAdd.push_back(std::make_unique<BucketGameplaySubmodule>());
    bucketsToAdd.push_back(std::make_unique<BucketGameplay>());
}

}  // namespace VTCore::SaveData

ENGINE_REGISTER_COMPONENT(VTCore::SaveData::ProjectSaveDataInterface)
