#pragma once

#include <string_view>

namespace sky {

class Settings;

/// How the device reaches the network, if at all.
enum class Reachability { None, LocalAreaNetwork, CarrierNetwork };

/// The setting "network.reachability" ("none", "lan" or "carrier") when it is set, for tests
/// and offline play; otherwise the system's network interfaces: any interface other than
/// loopback that is up and has an address counts as a local area network. An unknown value of
/// the setting is logged and the system is asked.
[[nodiscard]] Reachability networkReachability(const Settings& settings);

/// The system's answer alone.
[[nodiscard]] Reachability systemReachability();

} // namespace sky
