/*
 * Gives the objects of a simulated ad network one way to log calls, read the current behaviour and
 * schedule work. Calls and timed actions are passed on to the shared journal and timers. The mutex
 * here guards the behaviour alone, as the constructor sets everything else once.
 */
#include "platform/sdk/SdkNetwork.h"

#include "platform/sdk/AdScreen.h"
#include "platform/sdk/CallbackThread.h"
#include "platform/sdk/SdkJournal.h"
#include "platform/sdk/SdkTimers.h"

namespace sky {

SdkNetwork::SdkNetwork(std::string name, std::string title, Parts parts, CallbackThread* deliveryThread)
    : name_(std::move(name)), title_(std::move(title)), parts_(parts), deliveryThread_(deliveryThread) {}

void SdkNetwork::record(std::string object, std::string operation, std::string unit,
                        std::optional<AdmobRequest> request, std::string detail) {
    parts_.journal.record({name_, std::move(object), std::move(operation), std::move(unit),
                           std::move(request), std::move(detail)});
}

AdBehaviour SdkNetwork::behaviour() const {
    // Hands out a copy, so a caller's behaviour stays the same when setBehaviour() replaces it
    // meanwhile.
    std::lock_guard lock(mutex_);
    return behaviour_;
}

void SdkNetwork::setBehaviour(AdBehaviour behaviour) {
    std::lock_guard lock(mutex_);
    behaviour_ = std::move(behaviour);
}

void SdkNetwork::deliver(std::function<void()> task) {
    // Without a thread, a zero delay queues the task for the timers' next step instead of running
    // it inside the caller.
    if (deliveryThread_)
        deliveryThread_->post(std::move(task));
    else
        parts_.timers.after(0.0, std::move(task));
}

void SdkNetwork::after(double seconds, std::function<void()> action) {
    parts_.timers.after(seconds, std::move(action));
}

AdOnScreen SdkNetwork::adOnScreen(AdFormat format, std::string unit) const {
    AdOnScreen ad;
    ad.network = name_;
    ad.title = title_;
    ad.format = format;
    ad.unit = std::move(unit);
    return ad;
}

} // namespace sky
