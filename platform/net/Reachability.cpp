/*
 * Tells how the device is connected, from a forced setting first and from the list of interfaces
 * otherwise. The interface scan yields only LocalAreaNetwork or None, so CarrierNetwork comes from
 * the setting alone.
 */
#include "platform/net/Reachability.h"

#include "platform/core/Log.h"
#include "platform/core/Settings.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace sky {

namespace {
constexpr std::string_view kSetting = "network.reachability";

// An interface without an address has a null ifa_addr, and the list can hold entries of other
// families, such as link-layer ones; only IPv4 and IPv6 count.
bool isAddress(const sockaddr* address) {
    return address && (address->sa_family == AF_INET || address->sa_family == AF_INET6);
}
} // namespace

Reachability systemReachability() {
    ifaddrs* interfaces = nullptr;
    // A failed query reads as no network and leaves no list to free.
    if (getifaddrs(&interfaces) != 0) return Reachability::None;
    Reachability found = Reachability::None;
    for (const ifaddrs* i = interfaces; i; i = i->ifa_next) {
        const bool up = (i->ifa_flags & IFF_UP) != 0;
        const bool loopback = (i->ifa_flags & IFF_LOOPBACK) != 0;
        if (up && !loopback && isAddress(i->ifa_addr)) {
            found = Reachability::LocalAreaNetwork;
            break;
        }
    }
    freeifaddrs(interfaces);
    return found;
}

Reachability networkReachability(const Settings& settings) {
    if (!settings.has(kSetting)) return systemReachability();
    const std::string forced = settings.get(kSetting);
    // The match is exact: "LAN" ends at the warning below.
    if (forced == "none") return Reachability::None;
    if (forced == "lan") return Reachability::LocalAreaNetwork;
    if (forced == "carrier") return Reachability::CarrierNetwork;
    log().warning("Settings: " + std::string(kSetting) + " is \"" + forced +
                  "\", not none, lan or carrier; the system's network interfaces are asked");
    return systemReachability();
}

} // namespace sky
