#pragma once
// The game's named sounds.
#include "services/AudioClipReference.h"

namespace VTAudio {

struct AudioSoundList {
    AudioClipReference Example;
    AudioClipReference ButtonPositive;        // settings toggles
    AudioClipReference ButtonNegative;        // every popup close
    AudioClipReference AutoButton;            // the click of any pressed control
    AudioClipReference UpgradeButton;
    AudioClipReference Talk;                  // typewriter text
    AudioClipReference NewRecord;
    AudioClipReference PrizeBoxCoins;
    AudioClipReference PrizeBoxTopReward;
    AudioClipReference PrizeBoxKeyUnlocked;
    AudioClipReference ProgressRewardTargetHit;
    AudioClipReference MusicMain;
    AudioClipReference MusicMenu;

    template <class V> void Reflect(V& v) {
        v.Field("Example", Example);
        v.Field("ButtonPositive", ButtonPositive);
        v.Field("ButtonNegative", ButtonNegative);
        v.Field("AutoButton", AutoButton);
        v.Field("UpgradeButton", UpgradeButton);
        v.Field("Talk", Talk);
        v.Field("NewRecord", NewRecord);
        v.Field("PrizeBoxCoins", PrizeBoxCoins);
        v.Field("PrizeBoxTopReward", PrizeBoxTopReward);
        v.Field("PrizeBoxKeyUnlocked", PrizeBoxKeyUnlocked);
        v.Field("ProgressRewardTargetHit", ProgressRewardTargetHit);
        v.Field("MusicMain", MusicMain);
        v.Field("MusicMenu", MusicMenu);
    }
};

}  // namespace VTAudio
