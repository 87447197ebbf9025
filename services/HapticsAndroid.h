#pragma once
// The Android back end: the player view's haptic feedback (virtual-key pulse for every type).
// The bridge to Android classes is AndroidHapticsBridge over engine::AndroidBridge (JNI).
#include <memory>
#include <string>

#include "services/HapticsBase.h"

namespace VTHaptics::Haptics {

class HapticsAndroid : public HapticsBase {
public:
    // What the back end needs of the engine's bridge to Android classes.
    class IBridge {
    public:
        virtual ~IBridge() = default;
        virtual int GetStaticIntField(const std::string& className, const std::string& fieldName) = 0;
        // Calls `method` with one integer argument on the activity's current player view.
        virtual void CallPlayerViewMethod(const std::string& method, int argument) = 0;
        virtual int SystemMemorySizeMB() = 0;
    };

    explicit HapticsAndroid(std::shared_ptr<IBridge> bridge);

    // Devices with less than 1024 MB of memory are judged unable to give good feedback.
    bool IsSupported() override;
    void Trigger(int type) override;

private:
    std::shared_ptr<IBridge> m_bridge;   // the engine's Android bridge
    int HapticFeedbackConstantsKey = 0;  // android.view.HapticFeedbackConstants.VIRTUAL_KEY, read once
};

}  // namespace VTHaptics::Haptics
