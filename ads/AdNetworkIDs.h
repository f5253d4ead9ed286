#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <utility>

namespace sky {

/// The identifier array of the remote ad configuration: 15 texts whose positions (slots) have
/// fixed meanings; slot n is stored under the preference key "ID_n".
inline constexpr std::size_t kAdIdSlots = 15;
using AdIdentifierArray = std::array<std::string, kAdIdSlots>;

/// The identifiers each ad network is addressed with: application and ad unit IDs, SDK keys.
/// Each is an opaque text handed unchanged to its network's SDK; the empty text means not
/// configured. Fields without a slot are never written or read.
struct AdNetworkIDs {
    std::string ChartboostAppID;
    std::string ChartboostAppSignature;
    std::string AdmobBannerAdUnitID;
    std::string AdmobInterstitialAdUnitID;
    std::string AdmobRewardedVideoAdUnitID;
    std::string AdmobNativeAdUnitID;
    std::string UnityadsAppID;
    std::string ApplovinID;
    std::string FacebookBannerId;
    std::string FacebookInterstitialUnitId;
    std::string FacebookRewardedUnitId;
    std::string FacebookNativeId;
    std::string StartappApplicationId;
    std::string KidozPubId;
    std::string KidozSecToken;
    std::string VungleID;
    std::string VunglePlacementId;
};

/// The field that each copied slot fills, in slot order. Slots 8 to 10 (the Audience Network's
/// rewarded, native and banner units) are stored but fill no field.
inline constexpr std::array<std::pair<std::size_t, std::string AdNetworkIDs::*>, 12> kAdIdSlotFields = {{
    {0, &AdNetworkIDs::AdmobInterstitialAdUnitID},
    {1, &AdNetworkIDs::AdmobRewardedVideoAdUnitID},
    {2, &AdNetworkIDs::AdmobBannerAdUnitID},
    {3, &AdNetworkIDs::AdmobNativeAdUnitID},
    {4, &AdNetworkIDs::ApplovinID},
    {5, &AdNetworkIDs::UnityadsAppID},
    {6, &AdNetworkIDs::StartappApplicationId},
    {7, &AdNetworkIDs::FacebookInterstitialUnitId},
    {11, &AdNetworkIDs::ChartboostAppID},
    {12, &AdNetworkIDs::ChartboostAppSignature},
    {13, &AdNetworkIDs::VungleID},
    {14, &AdNetworkIDs::VunglePlacementId},
}};

} // namespace sky
