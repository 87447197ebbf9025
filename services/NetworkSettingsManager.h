#pragma once
#include <functional>

#include "services/NetworkSettings.h"

namespace VTCore {

class CoreUI;

// Network settings with the facade's connectivity check.
class NetworkSettingsManager {
public:
    void Initialise(CoreUI* coreUI);
    const NetworkSettings& Settings() const { return m_settings; }
    bool IsInAirplaneMode() const { return m_settings.IsAirplaneMode(); }
    // Play is never refused: offline, the force-connection template is looked up but not shown,
    // and `closeCallback` is never called. Answers true.
    bool CheckCanPlay(std::function<void()> closeCallback);

private:
    NetworkSettings m_settings;    // reachability
    CoreUI* m_delegate = nullptr;  // the core UI (owned by the core access)
};

}  // namespace VTCore
