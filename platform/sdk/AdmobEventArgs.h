#pragma once

#include <string>
#include <utility>

namespace sky {

/// What an AdMob event carries: the message of a failed load, the reward of a watched video.
struct AdmobEventArgs {
    std::string message;
    std::string rewardType;
    double rewardAmount = 0.0;

    [[nodiscard]] static AdmobEventArgs failure(std::string message) {
        AdmobEventArgs args;
        args.message = std::move(message);
        return args;
    }
    [[nodiscard]] static AdmobEventArgs reward(std::string type, double amount) {
        AdmobEventArgs args;
        args.rewardType = std::move(type);
        args.rewardAmount = amount;
        return args;
    }
};

} // namespace sky
