#pragma once
#include "services/BucketBase.h"

namespace VTCore::SaveData {

// Use statistics: boots, sessions, plays, install time and versions. Stored under "BUCKET_USE_STATS".
class BucketUseStats : public BucketBase {
public:
    static constexpr const char* BUCKET_KEY = "BUCKET_USE_STATS";

    void AddKeys(KeyBucketDict& keyBucketDict) override;
    std::string GetBucketKey() const override { return BUCKET_KEY; }
};

}  // namespace VTCore::SaveData
