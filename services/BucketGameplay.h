#pragma once
#include "services/BucketBase.h"

namespace VTCore::SaveData {

// The project's spare bucket. Stored under "BUCKET_GAMEPLAY".
class BucketGameplay : public BucketBase {
public:
    static constexpr const char* BUCKET_KEY = "BUCKET_GAMEPLAY";

    void AddKeys(KeyBucketDict& keyBucketDict) override;
    std::string GetBucketKey() const override { return BUCKET_KEY; }
};

}  // namespace VTCore::SaveData
