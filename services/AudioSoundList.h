/*
 * Groups the clip references into one plain struct whose member initialisers give each slot a
 * default path, and hands each slot to a visitor through Reflect. A visitor that writes to the
 * slots it receives replaces the defaults; a slot it leaves alone keeps its default.
 */
#pragma once
// The game's named sounds; each defaults to the clip of its name under "Sounds/".
#include "services/AudioClipReference.h"

namespace VTAudio {

struct AudioSoundList {
    AudioClipReference Example{"Sounds/Example"};
    AudioClipReference ButtonPositive{"Sounds/ButtonPositive"};  // settings toggles
    AudioClipReference ButtonNegative{"Sounds/ButtonNegative"};  // every popup close
    AudioClipReference AutoButton{"Sounds/AutoButton"};          // the click of any pressed control
    AudioClipReference UpgradeButton{"Sounds/UpgradeButton"};
    AudioClipReference Talk{"Sounds/Talk"};  // typewriter text
    AudioClipReference NewRecord{"Sounds/NewRecord"};
    AudioClipReference PrizeBoxCoins{"Sounds/PrizeBoxCoins"};
    AudioClipReference PrizeBoxTopReward{"Sounds/PrizeBoxTopReward"};
    AudioClipReference PrizeBoxKeyUnlocked{"Sounds/PrizeBoxKeyUnlocked"};
    AudioClipReference ProgressRewardTargetHit{"Sounds/ProgressRewardTargetHit"};
    AudioClipReference MusicMain{"Sounds/MusicMain"};
    AudioClipReference MusicMenu{"Sounds/MusicMenu"};

    // The visitor type is a template parameter, so anything with a fitting Field(name, reference)
    // works. The name strings repeat the member names by hand: a new sound needs both a member and
    // a line here, or visitors will not see it.
    template <class V>
    void Reflect(V& v) {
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
