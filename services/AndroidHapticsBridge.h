#pragma once
// HapticsAndroid's bridge over the engine's JNI bridge to Android classes: class and field
// lookups, the player view's performHapticFeedback and the device's memory from the activity.
#include <memory>

#include "services/HapticsAndroid.h"

namespace engine {
class AndroidBridge;
}

namespace VTHaptics::Haptics {

class AndroidHapticsBridge : public HapticsAndroid::IBridge {
public:
    // `bridge` is not owned and must outlive this (the device's lives for the process).
    explicit AndroidHapticsBridge(engine::AndroidBridge* bridge);

    int GetStaticIntField(const std::string& className, const std::string& fieldName) override;
    void CallPlayerViewMethod(const std::string& method, int argument) override;
    // 0 when the activity cannot tell, which makes the device unsupported.
    int SystemMemorySizeMB() override;

private:
    engine::AndroidBridge* m_bridge;  // the engine's bridge; not owned
};

}  // namespace VTHaptics::Haptics
