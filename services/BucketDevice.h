/*
 * Supplies only a storage name and a key list; the table, encoding and saving come from
 * BucketBase.
 */
#pragma once
#include "services/BucketBase.h"

namespace VTCore::SaveData {

// Device identity. Stored under "BUCKET_DEVICE".
class BucketDevice : public BucketBase {
public:
    // Names the preferences entry, so changing it leaves data saved earlier unread.
    static constexpr const char* BUCKET_KEY = "BUCKET_DEVICE";

    void AddKeys(KeyBucketDict& keyBucketDict) override;
    std::string GetBucketKey() const override { return BUCKET_KEY; }
};

}  // namespace VTCore::SaveData
