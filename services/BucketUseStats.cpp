/*
 * Registers the use-statistics keys through the base class's RegisterKey in the dictionary the
 * caller passes.
 */
#include "services/BucketUseStats.h"

namespace VTCore::SaveData {

void BucketUseStats::AddKeys(KeyBucketDict& keyBucketDict) {
    // The loop below walks the whole array, so a key added here needs no other change in this
    // method.
    static const char* const kKeys[] = {
        "stats_session_count",
        "stats_boot_count",
        "stats_install_time",
        "stats_session_count_this_version",
        "stats_boot_count_this_version",
        "stats_session_finished_time_stamp",
        "accumulative_session_time",
        "total_number_of_plays",
        "interstitials_watched",
        "current_install_version",
        "original_install_version",
    };
    for (const char* key : kKeys) RegisterKey(keyBucketDict, key);
}

}  // namespace VTCore::SaveData
