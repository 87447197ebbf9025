/*
 * Decides whether the device has a usable network and whether that is a local link or mobile data.
 * Probe gathers the evidence: on Android it first asks the activity through the bridge, and
 * without an answer it falls through to the Linux path, which passes the interface list and the
 * text of two route tables to Classify. On other systems it reports a local network without
 * looking. Classify and FromAndroidNetworkState depend only on their arguments, so they can be
 * tested with made-up input.
 */
#include "engine/platform/InternetReachability.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/platform/AndroidBridge.h"

#if defined(__linux__)
#include <ifaddrs.h>
#include <net/if.h>
#endif

namespace engine {

namespace {

constexpr unsigned long kRouteUp = 0x0001;  // RTF_UP

std::vector<std::string> Fields(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string f; in >> f;) out.push_back(f);
    return out;
}

// Text that is not a hexadecimal number gives 0, which has no flag set, so a malformed route line
// counts as a route that is down.
unsigned long Hex(const std::string& text) {
    try {
        return std::stoul(text, nullptr, 16);
    } catch (...) {
        return 0;
    }
}

// Names of interfaces that have a usable route in the tables.
std::set<std::string> RoutedInterfaces(std::string_view ipv4, std::string_view ipv6) {
    std::set<std::string> routed;
    // Iface Destination Gateway Flags RefCnt Use Metric Mask MTU Window IRTT, after a header line.
    std::istringstream v4{std::string(ipv4)};
    std::string line;
    for (bool header = true; std::getline(v4, line); header = false) {
        auto f = Fields(line);
        if (header && !f.empty() && f[0] == "Iface") continue;
        if (f.size() < 4) continue;
        if (Hex(f[3]) & kRouteUp) routed.insert(f[0]);
    }
    // dest prefix src srcprefix nexthop metric refcnt use flags device, no header. Link-local and
    // multicast routes exist on every interface that is up, so they say nothing about the internet.
    std::istringstream v6{std::string(ipv6)};
    while (std::getline(v6, line)) {
        auto f = Fields(line);
        if (f.size() < 10) continue;
        const std::string& dest = f[0];
        // Addresses in this table are plain hex digits without colons, so a text prefix is enough
        // to recognize the range.
        if (dest.rfind("fe80", 0) == 0 || dest.rfind("ff", 0) == 0) continue;
        if (Hex(f[8]) & kRouteUp) routed.insert(f[9]);
    }
    return routed;
}

// A file that cannot be opened gives an empty string, which Classify reads as a table without
// routes.
std::string ReadFile(const char* path) {
    std::ifstream in(path);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace

bool InternetReachability::IsCarrierInterface(std::string_view name) {
    for (std::string_view prefix : {"rmnet", "ccmni", "wwan", "pdp_ip"})
        if (name.substr(0, prefix.size()) == prefix) return true;
    return false;
}

NetworkReachability InternetReachability::Classify(const std::vector<Interface>& interfaces, std::string_view ipv4,
                                                   std::string_view ipv6) {
    std::set<std::string> routed = RoutedInterfaces(ipv4, ipv6);
    bool carrier = false;
    for (const Interface& i : interfaces) {
        // The first qualifying interface that is not a carrier one settles the answer, while a
        // carrier one is merely noted, so the order of the list does not matter: rmnet0 before
        // wlan0 still gives the local network.
        if (!i.up || i.loopback || i.name == "lo" || !routed.count(i.name)) continue;
        if (!IsCarrierInterface(i.name)) return NetworkReachability::ReachableViaLocalAreaNetwork;
        carrier = true;
    }
    return carrier ? NetworkReachability::ReachableViaCarrierDataNetwork : NetworkReachability::NotReachable;
}

NetworkReachability InternetReachability::FromAndroidNetworkState(int bits) {
    const int usable = kAndroidNetworkActive | kAndroidNetworkInternet | kAndroidNetworkValidated;
    // The sign test is needed because -1 has every bit set and would pass the mask. With it, 15
    // (usable plus cellular) is carrier data, 31 (local as well) is the local network, and 11 (not
    // validated) is not reachable.
    if (bits < 0 || (bits & usable) != usable) return NetworkReachability::NotReachable;
    if (!(bits & kAndroidNetworkLocal) && (bits & kAndroidNetworkCellular))
        return NetworkReachability::ReachableViaCarrierDataNetwork;
    // Wi-Fi, Ethernet, and transports of neither kind (a VPN, Bluetooth tethering).
    return NetworkReachability::ReachableViaLocalAreaNetwork;
}

// An empty result differs from NotReachable: Probe goes on to the tables for the first but returns
// the second as final.
std::optional<NetworkReachability> InternetReachability::AskAndroid(AndroidBridge& bridge) {
    const int bits = bridge.CallActivityStaticInt("networkState", -1);
    if (bits < 0) return std::nullopt;
    return FromAndroidNetworkState(bits);
}

NetworkReachability InternetReachability::Probe() {
#if defined(__ANDROID__)
    if (AndroidBridge* bridge = AndroidBridge::Device())
        if (std::optional<NetworkReachability> r = AskAndroid(*bridge)) return *r;
#endif
    std::vector<Interface> interfaces;
#if defined(__linux__)
    ifaddrs* list = nullptr;
    // If the call fails the list stays empty, and Classify then answers NotReachable.
    if (getifaddrs(&list) == 0) {
        // One entry per address: an interface appears once per address family.
        for (ifaddrs* a = list; a; a = a->ifa_next) {
            if (!a->ifa_name) continue;
            bool up = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
            bool loopback = a->ifa_flags & IFF_LOOPBACK;
            auto it = std::find_if(interfaces.begin(), interfaces.end(),
                                   [&](const Interface& i) { return i.name == a->ifa_name; });
            if (it == interfaces.end())
                interfaces.push_back({a->ifa_name, up, loopback});
            else
                it->up = it->up || up;
        }
        freeifaddrs(list);
    }
    return Classify(interfaces, ReadFile("/proc/net/route"), ReadFile("/proc/net/ipv6_route"));
#else
    return NetworkReachability::ReachableViaLocalAreaNetwork;
#endif
}

}  // namespace engine
