#pragma once
// How the device could reach the internet.
// Linux (and desktop builds), from the system's interface and route tables: some interface other
// than loopback is up and running and has a route that is not link-local. A mobile-data interface
// (rmnet, ccmni, wwan, pdp_ip) counts as carrier data; any other as a local network, which wins
// when both qualify.
// Android hides the route tables from apps (Android 10 and later), so a phone asks the system's
// connectivity service about the active network through the bridge to Android classes, and reads
// the tables only when that gives no answer.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Application.h"

namespace engine {

class AndroidBridge;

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

    // Bits of the game activity's networkState() (android/.../GameActivity.java keeps the same
    // values): there is an active network; it has the internet capability; the system validated
    // that it reaches the internet; it runs over cellular; over Wi-Fi, Ethernet or another local link.
    enum AndroidNetworkBits {
        kAndroidNetworkActive = 1,
        kAndroidNetworkInternet = 2,
        kAndroidNetworkValidated = 4,
        kAndroidNetworkCellular = 8,
        kAndroidNetworkLocal = 16,
    };
    // The answer from those bits: reachable only over a validated network with internet (a captive
    // portal's Wi-Fi is not); a local transport wins over cellular, as on Linux.
    static NetworkReachability FromAndroidNetworkState(int bits);
    // The activity's answer through the bridge; none when the call failed or the activity cannot
    // say (negative).
    static std::optional<NetworkReachability> AskAndroid(AndroidBridge& bridge);
};

}  // namespace engine
