#pragma once
#include "services/BucketBase.h"

namespace VTCore::SaveData {

// The game's progress: money, scores, levels, upgrades, cosmetics and rewards. Stored under "BUCKET_GAMEPLAYSUBMODULE".
class BucketGameplaySubmodule : public BucketBase {
public:
    static constexpr const char* BUCKET_KEY = "BUCKET_GAMEPLAYSUBMODULE";

    void AddKeys(KeyBucketDict& keyBucketDict) override;
    std::string GetBucketKey() const override { return BUCKET_KEY; }
};

}  // namespace VTCore::SaveData
