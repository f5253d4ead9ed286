#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"
#include "platform/core/Ref.h"

#include <functional>

namespace sky {

/// The bike kit. The hero gets on (Mount: it rides seated on the bike, its own controller
/// paused and its animator's bool "Riding" set) and off (Dismount). While ridden, the movement axes point
/// where the rider wants to go, relative to `view` (the camera) as for the hero on foot: the bike leans into
/// that way at up to turnSpeed (less at a crawl, as a bike cannot turn on the spot) and accelerates by the
/// stick's strength; pointing back brakes, and without input the bike rolls to a stop. Speed is
/// in kilometres per hour of world metres. At each fixed step a ridden bike faster than crashSpeed probes
/// probeLength ahead of its front point; anything that is not part of the bike (the bike, its
/// children and the rider) is a crash: the crash sound hook runs, the hero is set down and the
/// crash is reported. While the bike is in play it shows the on-screen control that applies:
/// `mountControl` while nobody rides it, `dismountControl` while the hero does.
class BikeController : public Component {
  public:
    // Designer-set.
    float acceleration = 25.f; // km/h per second
    float braking = 40.f;
    float drag = 10.f;
    float maxSpeed = 90.f;
    float turnSpeed = 90.f; // degrees per second at full steer
    /// Front point of the bike, in its own axes, where the probe starts.
    glm::vec3 front{0.f, 0.5f, 1.f};
    /// Where the rider sits, in the bike's own axes.
    glm::vec3 seat{0.f, 0.8f, 0.f};
    float crashSpeed = 50.f;
    float probeLength = 1.f;
    Ref<SceneObject> mountControl;
    Ref<SceneObject> dismountControl;
    /// The camera whose facing turns the movement axes; none keeps them on the world's axes.
    Ref<SceneObject> view;

    /// Plays the crash sound; left empty where the bike has no sound.
    std::function<void()> crashSound;

    float speed = 0.f;
    [[nodiscard]] SceneObject* rider() const { return rider_.get(); }

    /// Nothing happens while the bike is out of play (hidden): the hero would vanish with it.
    void mount(SceneObject& hero);
    void dismount();
    /// Wired operations: the hero (tagged "Player") gets on, and off.
    void Mount();
    void Dismount();

    static void describe(ComponentDescription<BikeController>& d);

  protected:
    void onEnable() override { showControls(); }
    void onDisable() override;
    void onUpdate() override { showControls(); }
    void onFixedUpdate() override;

  private:
    void ride(float seconds);
    void steer(glm::vec3 wanted, float seconds);
    [[nodiscard]] bool probeHits() const;
    void crash();
    static void pauseRider(SceneObject& hero, bool paused);
    void showControls();

    Ref<SceneObject> rider_;
};

} // namespace sky
