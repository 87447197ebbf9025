#pragma once
#include "services/BucketBase.h"

namespace VTCore::SaveData {

// The music and sound-effect switches. Stored under "Audio".
class BucketAudio : public BucketBase {
public:
    static constexpr const char* BUCKET_KEY = "Audio";

    void AddKeys(KeyBucketDict& keyBucketDict) override;
    std::string GetBucketKey() const override { return BUCKET_KEY; }
};

}  // namespace VTCore::SaveData
