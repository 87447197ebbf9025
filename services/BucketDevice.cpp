/*
 * Maps this bucket's single key to it in the shared key dictionary.
 */
#include "services/BucketDevice.h"

namespace VTCore::SaveData {

void BucketDevice::AddKeys(KeyBucketDict& keyBucketDict) {
    static const char* const kKeys[] = {
        "vendor_id",
    };
    for (const char* key : kKeys) RegisterKey(keyBucketDict, key);
}

}  // namespace VTCore::SaveData
