#pragma once
// How the device could reach the internet, read from the system's interface and route tables.
// Linux (and desktop builds): some interface other than loopback is up and running and has a route
// that is not link-local. A mobile-data interface (rmnet, ccmni, wwan, pdp_ip) counts as carrier
// data; any other as a local network, which wins when both qualify.
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Application.h"

namespace engine {

class InternetReachability {
public:
    struct Interface {
        std::string name;
        bool up = false;        // administratively up and running (carrier present)
        bool loopback = false;  // lo and the like never count
    };

    // The answer from the interfaces and the text of the IPv4 and IPv6 route tables in the kernel's
    // /proc/net/route and /proc/net/ipv6_route layouts (either may be empty).
    static NetworkReachability Classify(const std::vector<Interface>& interfaces, std::string_view ipv4Routes,
                                        std::string_view ipv6Routes);
    // Reads the live tables of this machine.
    static NetworkReachability Probe();
    // True for the names mobile-data interfaces carry on phones.
    static bool IsCarrierInterface(std::string_view name);
};

}  // namespace engine
