/*
 * Claims this bucket's keys through RegisterKey, which reports any that another bucket already
 * holds.
 */
#include "services/BucketAudio.h"

namespace VTCore::SaveData {

void BucketAudio::AddKeys(KeyBucketDict& keyBucketDict) {
    static const char* const kKeys[] = {
        "MUSIC_ENABLED",
        "SFX_ENABLED",
    };
    for (const char* key : kKeys) RegisterKey(keyBucketDict, key);
}

}  // namespace VTCore::SaveData
