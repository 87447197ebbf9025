#pragma once
// The desktop back end: a game controller's rumble, stronger and longer for heavier types.
#include "services/HapticsBase.h"

namespace VTHaptics::Haptics {

class HapticsRumble : public HapticsBase {
public:
    bool IsSupported() override;
    void Trigger(int type) override;
};

}  // namespace VTHaptics::Haptics
