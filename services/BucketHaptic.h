#pragma once
#include "services/BucketBase.h"

namespace VTCore::SaveData {

// The haptics switch. Stored under "BUCKET_HAPTIC_MANAGER".
class BucketHaptic : public BucketBase {
public:
    static constexpr const char* BUCKET_KEY = "BUCKET_HAPTIC_MANAGER";

    void AddKeys(KeyBucketDict& keyBucketDict) override;
    std::string GetBucketKey() const override { return BUCKET_KEY; }
};

}  // namespace VTCore::SaveData
