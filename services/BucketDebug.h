#pragma once
#include "services/BucketBase.h"

namespace VTCore::SaveData {

// The core logger's per-system switches. Stored under "BUCKET_DEBUG".
class BucketDebug : public BucketBase {
public:
    static constexpr const char* BUCKET_KEY = "BUCKET_DEBUG";

    void AddKeys(KeyBucketDict& keyBucketDict) override;
    std::string GetBucketKey() const override { return BUCKET_KEY; }
};

}  // namespace VTCore::SaveData
