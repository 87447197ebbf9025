/*
 * Registers the progress keys in one pass over a static list, each mapped to this bucket.
 */
#include "services/BucketGameplaySubmodule.h"

namespace VTCore::SaveData {

void BucketGameplaySubmodule::AddKeys(KeyBucketDict& keyBucketDict) {
    // These texts also name the values in the stored table, so renaming one cuts it off from what
    // was saved under the old name. Each must be unique across the buckets, since a duplicate
    // stays with the first to register it.
    static const char* const kKeys[] = {
        "simple_bank_money",
        "best_score",
        "current_xp",
        "current_level",
        "progress_manager_level",
        "progress_manager_stage",
        "upgrade_manager_upgrade",
        "while_away_time_stamp",
        "upgrade_purchased",
        "upgrade_unafford_cost",
        "unlocked_items",
        "skipped_items",
        "current_cosmetic",
        "prize_box_keys",
        "prize_box_current_index",
        "progress_reward_current_progress",
        "seen_cosmetics",
        "double_button_ignore_count",
        "visits_to_prize_box_screen",
        "cosmetic_unlock_index",
        "visits_to_prize_box_screen_no_cosmetic",
        "upgrade_afford_cost",
        "upgrade_decay",
    };
    for (const char* key : kKeys) RegisterKey(keyBucketDict, key);
}

}  // namespace VTCore::SaveData
