/*
 * Simulates one preloadable interstitial and reports its life as text messages. A preload needs
 * the key and the initialisation first; its delayed end settles the load state, which showing then
 * consumes. Every message goes through send, which queues it on the network rather than calling
 * the sink directly.
 */
#include "platform/sdk/ApplovinSdk.h"

#include "platform/core/Log.h"
#include "platform/sdk/AdScreen.h"

namespace sky {

ApplovinSdk::ApplovinSdk(SdkNetwork::Parts parts) : network_("applovin", "AppLovin", parts, nullptr) {}

void ApplovinSdk::setSdkKey(std::string key) {
    network_.record("sdk", "set-key", key);
    key_ = std::move(key);
}

void ApplovinSdk::initialise() {
    network_.record("sdk", "initialise");
    initialised_ = true;
}

void ApplovinSdk::setEventReceiver(std::string objectName) {
    network_.record("sdk", "set-receiver", objectName);
    receiver_ = std::move(objectName);
}

void ApplovinSdk::preloadInterstitial() {
    network_.record("interstitial", "preload");
    if (!initialised_ || key_.empty()) {
        log().debug("AppLovin: preload before the SDK was initialised with a key; nothing is preloaded");
        return;
    }
    const AdBehaviour behaviour = network_.behaviour();
    // The outcome is fixed when the load starts, so a behaviour changed during the delay affects
    // later loads only.
    network_.after(behaviour.loadSeconds, [this, load = state_.begin(), filled = behaviour.fills,
                                           failure = behaviour.failure] { endLoad(load, filled, failure); });
}

void ApplovinSdk::endLoad(std::uint64_t load, bool filled, const std::string& failure) {
    // An end that the load state does not accept sends no message.
    if (!state_.end(load, filled)) return;
    if (!filled) log().debug("AppLovin: the interstitial did not load: " + failure);
    send(filled ? "loaded" : "load-failed");
}

bool ApplovinSdk::isInterstitialPreloaded() {
    network_.record("interstitial", "is-preloaded");
    return state_.isLoaded();
}

void ApplovinSdk::showInterstitial() {
    network_.record("interstitial", "show");
    if (!state_.consume()) return;
    send("displayed");
    // A failed ending opens no screen but still sends "displayed" and then "hidden", with
    // "clicked" between them when the behaviour engages.
    if (network_.behaviour().ending == AdEnding::Failed) {
        leaveScreen();
        return;
    }
    network_.screen().open(network_.adOnScreen(AdFormat::Interstitial, key_), [this] { leaveScreen(); });
}

void ApplovinSdk::leaveScreen() {
    if (network_.behaviour().engages) send("clicked");
    send("hidden");
}

void ApplovinSdk::send(const std::string& message) {
    network_.deliver([this, message] {
        // Receiver and sink are read at delivery, so one set after the event was sent still gets
        // it.
        if (receiver_.empty() || !sink_)
            log().debug("AppLovin: no receiver for the message '" + message + "'");
        else
            sink_(receiver_, message);
    });
}

} // namespace sky
