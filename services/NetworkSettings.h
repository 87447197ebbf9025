#pragma once

namespace VTCore {

// Whether the device can reach the internet.
class NetworkSettings {
public:
    // True when the platform reports the internet as reachable neither by carrier data nor by a
    // local network.
    bool IsAirplaneMode() const;
};

}  // namespace VTCore
