/*
 * Enters this bucket's only key in the dictionary, through the base class's duplicate check.
 */
#include "services/BucketGameplay.h"

namespace VTCore::SaveData {

void BucketGameplay::AddKeys(KeyBucketDict& keyBucketDict) {
    static const char* const kKeys[] = {
        "sample_ley",
    };
    for (const char* key : kKeys) RegisterKey(keyBucketDict, key);
}

}  // namespace VTCore::SaveData
