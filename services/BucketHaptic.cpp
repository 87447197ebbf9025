/*
 * Registers the haptics key through the base class's RegisterKey in the dictionary the caller
 * passes.
 */
#include "services/BucketHaptic.h"

namespace VTCore::SaveData {

void BucketHaptic::AddKeys(KeyBucketDict& keyBucketDict) {
    static const char* const kKeys[] = {
        "haptic_enabled",
    };
    for (const char* key : kKeys) RegisterKey(keyBucketDict, key);
}

}  // namespace VTCore::SaveData
