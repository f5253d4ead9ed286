#include "platform/sdk/AdSdks.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/Settings.h"
#include "platform/data/ComponentRegistry.h"

#include <cmath>

namespace sky {

namespace {

constexpr const char* kMessageOperation = "ReceiveAdMessage";
constexpr const char* kCloseAfter = "sdk.close-after";
// How long the headless host leaves a full-screen ad up when the settings do not say.
constexpr double kDefaultCloseAfter = 3.0;

double readCloseAfter(const Settings& settings, std::vector<std::string>& problems) {
    if (!settings.has(kCloseAfter)) return kDefaultCloseAfter;
    const std::string text = settings.get(kCloseAfter);
    const auto seconds = parseNumberText<double>(text);
    if (seconds && std::isfinite(*seconds) && *seconds >= 0) return *seconds;
    problems.push_back(std::string("setting ") + kCloseAfter + " = \"" + text +
                       "\" is not a number of seconds");
    return kDefaultCloseAfter;
}

} // namespace

AdSdks::AdSdks(const Settings& settings)
    : settings_(settings), admob_({journal_, timers_, screen_}, admobThread_),
      audience_({journal_, timers_, screen_}), applovin_({journal_, timers_, screen_}),
      engineAds_({journal_, timers_, screen_}, engineAdsThread_) {
    readSettings();
    applovin_.setMessageSink([this](const std::string& objectName, const std::string& message) {
        sendMessage(objectName, message);
    });
}

AdSdks::~AdSdks() {
    settle();
    // What is still waiting would reach SDK objects that are about to go.
    timers_.clear();
}

void AdSdks::attach(Engine& engine, const ComponentRegistry& registry) {
    engine_ = &engine;
    registry_ = &registry;
}

void AdSdks::settle() {
    // A delivery of one may start a load whose end the other delivers, but only through the
    // timers, which run on the frame thread: one pass settles both.
    admobThread_.settle();
    engineAdsThread_.settle();
}

void AdSdks::advance(double realSeconds) {
    // What the game handed over between frames is delivered first, on the settings it was
    // handed over with: a change of them applies from here on, whatever the threads' timing.
    settle();
    readSettings();
    timers_.advance(realSeconds);
    screen_.advance(realSeconds, closeAfter_);
}

// A bad value is reported once, not every time.
void AdSdks::readChangedSettings() {
    readRevision_ = settings_.revision();
    std::vector<std::string> problems;
    admob_.network().setBehaviour(AdBehaviour::read(settings_, "admob", problems));
    audience_.network().setBehaviour(AdBehaviour::read(settings_, "audience", problems));
    applovin_.network().setBehaviour(AdBehaviour::read(settings_, "applovin", problems));
    engineAds_.network().setBehaviour(AdBehaviour::read(settings_, "engine-ads", problems));
    closeAfter_ = readCloseAfter(settings_, problems);
    if (problems == settingProblems_) return;
    for (const std::string& problem : problems)
        log().warning("Ad SDKs: " + problem + "; its default applies");
    settingProblems_ = std::move(problems);
}

void AdSdks::sendMessage(const std::string& objectName, const std::string& message) const {
    SceneObject* receiver = engine_ ? engine_->findByName(objectName, true) : nullptr;
    if (!receiver) {
        log().debug("AppLovin: no scene object named '" + objectName + "' receives '" + message + "'");
        return;
    }
    bool received = false;
    for (Component* component : receiver->getComponents<Component>()) {
        const ComponentType* type = registry_->typeOf(*component);
        if (!type || !type->hasOperation(kMessageOperation)) continue;
        received = type->invoke(*component, kMessageOperation, message) || received;
    }
    if (!received) log().debug("AppLovin: nothing on '" + objectName + "' receives '" + message + "'");
}

} // namespace sky
