/*
 * Registers the one key this bucket holds, so that a lookup by key finds it.
 */
#include "services/BucketDebug.h"

namespace VTCore::SaveData {

void BucketDebug::AddKeys(KeyBucketDict& keyBucketDict) {
    static const char* const kKeys[] = {
        "debugger_settings",
    };
    for (const char* key : kKeys) RegisterKey(keyBucketDict, key);
}

}  // namespace VTCore::SaveData
