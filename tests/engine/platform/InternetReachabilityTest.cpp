/*
 * Feeds made-up interface lists, routing tables and Android state bits to the reachability
 * classifiers, so the results do not depend on the network of the machine running the tests. The
 * first test builds text in the layout of the Linux kernel's IPv4 and IPv6 route tables and pairs
 * it with interfaces; the second passes bit masks directly. Both walk a table of named cases, and
 * the name is printed when one fails.
 */
#include <gtest/gtest.h>

#include "engine/platform/InternetReachability.h"

using namespace engine;

namespace {

// The IPv4 table starts with a line of column names, which must not be taken for a route.
const char* kV4Header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

// Destination and mask are all zeros, which makes this a default route. The flags are hexadecimal
// bits: 1 is up and 2 is through a gateway, so "0003" is a usable gateway route and "0002" is one
// that is not up.
std::string V4Route(const std::string& iface, const std::string& flags) {
    return iface + "\t00000000\t0102A8C0\t" + flags + "\t0\t0\t100\t00000000\t0\t0\t0\n";
}

// The IPv6 table has no header line and separates its columns with spaces. The prefix length is
// hexadecimal, so 40 means 64 bits, and the last number before the interface is the flags, here 1
// for up.
std::string V6Route(const std::string& dest, const std::string& iface) {
    return dest +
           " 40 00000000000000000000000000000000 00 00000000000000000000000000000000 00000100 00000001 00000000 "
           "00000001 " +
           iface + "\n";
}

TEST(InternetReachabilityTest, ClassifiesInterfacesByTheirRoutes) {
    using I = InternetReachability::Interface;
    const std::string global6 = "20010db8000000000000000000000000";
    // Addresses starting with fe80 are valid on one link only, and an interface can have such a
    // route without any way out.
    const std::string linkLocal6 = "fe800000000000000000000000000000";
    struct Case {
        const char* name;
        std::vector<I> interfaces;
        std::string v4;
        std::string v6;
        NetworkReachability expected;
    };
    // An interface and a route must agree: either one alone gives NotReachable. In the interface
    // entries the second value is false for the unplugged cable and the third is true just for
    // loopback. Where both kinds of network are up, the carrier's interface and route come first,
    // so taking the first match would give the wrong answer. The broken tables go with an
    // interface that is up, so only a line wrongly read as a route could make it reachable.
    const Case cases[] = {
        {"nothing but loopback",
         {{"lo", true, true}},
         std::string(kV4Header) + V4Route("lo", "0001"),
         "",
         NetworkReachability::NotReachable},
        {"wifi with a default route",
         {{"lo", true, true}, {"wlan0", true, false}},
         std::string(kV4Header) + V4Route("wlan0", "0003"),
         "",
         NetworkReachability::ReachableViaLocalAreaNetwork},
        {"wifi up but without any route", {{"wlan0", true, false}}, kV4Header, "", NetworkReachability::NotReachable},
        {"cable unplugged",
         {{"eth0", false, false}},
         std::string(kV4Header) + V4Route("eth0", "0003"),
         "",
         NetworkReachability::NotReachable},
        {"route not up",
         {{"eth0", true, false}},
         std::string(kV4Header) + V4Route("eth0", "0002"),
         "",
         NetworkReachability::NotReachable},
        {"carrier data only",
         {{"rmnet_data0", true, false}},
         std::string(kV4Header) + V4Route("rmnet_data0", "0003"),
         "",
         NetworkReachability::ReachableViaCarrierDataNetwork},
        {"wifi without carrier data",
         {{"wlan0", true, false}, {"rmnet0", false, false}},
         std::string(kV4Header) + V4Route("wlan0", "0003"),
         "",
         NetworkReachability::ReachableViaLocalAreaNetwork},
        {"wifi beats carrier data",
         {{"rmnet0", true, false}, {"wlan0", true, false}},
         std::string(kV4Header) + V4Route("rmnet0", "0003") + V4Route("wlan0", "0003"),
         "",
         NetworkReachability::ReachableViaLocalAreaNetwork},
        {"IPv6 only, global route",
         {{"eth0", true, false}},
         "",
         V6Route(global6, "eth0"),
         NetworkReachability::ReachableViaLocalAreaNetwork},
        {"IPv6 link-local says nothing",
         {{"eth0", true, false}},
         "",
         V6Route(linkLocal6, "eth0"),
         NetworkReachability::NotReachable},
        {"garbage tables", {{"eth0", true, false}}, "eth0 zz\n\n\t", "short line\n", NetworkReachability::NotReachable},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InternetReachability::Classify(c.interfaces, c.v4, c.v6), c.expected) << c.name;
}

}  // namespace

// What the Android activity reports about the active network, as the kit's connectivity checks see it.
TEST(InternetReachabilityTest, ClassifiesTheAndroidActiveNetwork) {
    using R = InternetReachability;
    // All three bits are needed. The last three cases each lack a different one, and each gives
    // NotReachable whatever the transport.
    const int online = R::kAndroidNetworkActive | R::kAndroidNetworkInternet | R::kAndroidNetworkValidated;
    struct Case {
        const char* name;
        int bits;
        NetworkReachability expected;
    };
    const Case cases[] = {
        {"no active network", 0, NetworkReachability::NotReachable},
        {"Wi-Fi without carrier data", online | R::kAndroidNetworkLocal,
         NetworkReachability::ReachableViaLocalAreaNetwork},
        {"mobile data", online | R::kAndroidNetworkCellular, NetworkReachability::ReachableViaCarrierDataNetwork},
        {"both: the local network wins", online | R::kAndroidNetworkCellular | R::kAndroidNetworkLocal,
         NetworkReachability::ReachableViaLocalAreaNetwork},
        {"a VPN or tethering, neither transport", online, NetworkReachability::ReachableViaLocalAreaNetwork},
        {"a captive portal: internet, not validated",
         R::kAndroidNetworkActive | R::kAndroidNetworkInternet | R::kAndroidNetworkLocal,
         NetworkReachability::NotReachable},
        {"a local network without internet",
         R::kAndroidNetworkActive | R::kAndroidNetworkValidated | R::kAndroidNetworkLocal,
         NetworkReachability::NotReachable},
        {"capabilities without an active network", online & ~R::kAndroidNetworkActive,
         NetworkReachability::NotReachable},
    };
    for (const Case& c : cases) EXPECT_EQ(R::FromAndroidNetworkState(c.bits), c.expected) << c.name;
}
