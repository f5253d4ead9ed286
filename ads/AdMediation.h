#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sky {

// The networks of each kind of ad, and the places of the flow. A member's name, exactly as
// written here, is also its token in the remote ad plan.

enum class MyInterstitialAdsMediation : std::int32_t {
    EMPTY = -1,
    FACEBOOKINTERSTITIAL = 0,
    UNITYADS = 1, // the engine vendor's ad network
    ADMOBINTERSTITIAL = 2,
    APPLOVININTERSTITIAL = 3,
    CHARTBOOST = 4,
    VUNGLEINTERSTITIAL = 5,
};

enum class MyRewardedVideoAdsMediation : std::int32_t {
    EMPTY = -1,
    UNITYADSREWARDEDVIDEO = 0, // the engine vendor's ad network
    ADMOBREWARDEDVIDEO = 1,
    FACEBOOKREWARDED = 2,
};

enum class MyBannerAdsMediation : std::int32_t {
    EMPTY = -1,
    AdmobBanner = 0,
    FacebookBanner = 1,
    ApplovinBanner = 2,
};

enum class MyNativeAdsMediation : std::int32_t {
    EMPTY = -1,
    FacebookNative = 0,
    AdmobNative = 1,
};

/// A label of the placement records; not a placement number (placement 1 is the plan named
/// "OnSuccess", while OnSuccess here is 3).
enum class AdsPlacement : std::int32_t {
    None = -1,
    MainMenu = 0,
    SelectionScene = 1,
    FinalScene = 2,
    OnSuccess = 3,
    OnFailure = 4,
    Gameplay = 5,
    LoadingScene1 = 6,
    onReward = 7,
};

/// The names of an enumeration's members from value 0 up, the ones a plan may name.
template <class E> struct MediationNames;

template <> struct MediationNames<MyInterstitialAdsMediation> {
    static constexpr std::array<std::string_view, 6> names = {"FACEBOOKINTERSTITIAL", "UNITYADS",
                                                              "ADMOBINTERSTITIAL",    "APPLOVININTERSTITIAL",
                                                              "CHARTBOOST",           "VUNGLEINTERSTITIAL"};
};

template <> struct MediationNames<MyRewardedVideoAdsMediation> {
    static constexpr std::array<std::string_view, 3> names = {"UNITYADSREWARDEDVIDEO", "ADMOBREWARDEDVIDEO",
                                                              "FACEBOOKREWARDED"};
};

template <> struct MediationNames<MyNativeAdsMediation> {
    static constexpr std::array<std::string_view, 2> names = {"FacebookNative", "AdmobNative"};
};

/// The member's name; the empty text for a value that names no network (EMPTY, or any other).
template <class E> [[nodiscard]] std::string_view memberName(E value) {
    const auto& names = MediationNames<E>::names;
    const auto index = static_cast<std::int32_t>(value);
    return index >= 0 && index < static_cast<std::int32_t>(names.size())
               ? names[static_cast<std::size_t>(index)]
               : std::string_view();
}

/// The member whose name is exactly `name`: same letters, same case, no blanks trimmed. A name
/// that matches none gives value 0; EMPTY is never matched.
template <class E> [[nodiscard]] E memberNamed(std::string_view name) {
    const auto& names = MediationNames<E>::names;
    for (std::size_t value = 0; value < names.size(); ++value)
        if (names[value] == name) return static_cast<E>(value);
    return static_cast<E>(0);
}

/// A plan of as many entries as there are names, each the member so named.
template <class E> [[nodiscard]] std::vector<E> planFromNames(const std::vector<std::string>& names) {
    std::vector<E> plan;
    plan.reserve(names.size());
    for (const std::string& name : names)
        plan.push_back(memberNamed<E>(name));
    return plan;
}

} // namespace sky
