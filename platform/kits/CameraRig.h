#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"
#include "platform/core/Ref.h"
#include "platform/input/VirtualInput.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <limits>
#include <optional>

namespace sky {

class Input;
class PhysicsWorld;

/// The third-person camera: it looks at a point `height` above the followed object from
/// `distance` behind it, `pitch` degrees from above, and eases after it (`smoothing`: the
/// share of the way made up per second, as a rate). The followed object is `target`, or the
/// bike it rides (the target's parent with a bike controller), behind which the camera then
/// swings by itself.
///
/// It turns with the virtual axes "Camera X" and "Camera Y" (keys, a right stick) at keyTurnRate
/// degrees per second, and with the pointer's "Mouse X" and "Mouse Y" while it drags: the right
/// button anywhere, or the left button (a finger) pressed on the world or on dragArea, never on
/// a button. A ray back from the look-at point keeps it in front of buildings and walls
/// (objects with a Body, the fighters and the bike, do not count), and it stays `clearance`
/// above groundHeight.
class CameraRig : public Component {
  public:
    static constexpr const char* kTurnX = "Camera X";
    static constexpr const char* kTurnY = "Camera Y";

    // Designer-set.
    Ref<SceneObject> target;
    float distance = 6.f;
    float height = 1.4f;
    float pitch = 18.f;
    float minPitch = -10.f;
    float maxPitch = 65.f;
    float smoothing = 8.f;
    /// Degrees per axis unit of pointer movement.
    float dragTurnRate = 3.f;
    float keyTurnRate = 120.f;
    float groundHeight = 0.f;
    float clearance = 0.3f;
    Ref<SceneObject> dragArea;

    [[nodiscard]] float yaw() const { return yaw_; }
    /// The object the camera follows now: the target, or the bike it rides.
    [[nodiscard]] SceneObject* followed() const;
    /// Puts the camera where it belongs behind the followed object at once, without easing.
    void snap();

    static void describe(ComponentDescription<CameraRig>& d);

  protected:
    void onStart() override;
    void onUpdate() override;

  private:
    void findSticks();
    void turn(float seconds, bool riding);
    [[nodiscard]] bool dragging(const Input& input) const;
    /// eased: the share of the way made up in those seconds.
    void place(float seconds, float eased);
    /// The way the camera looks and its turn, worked out again only when yaw or pitch change.
    void aim();
    [[nodiscard]] float freeDistance(glm::vec3 focus, glm::vec3 back);

    /// Found once, rather than for every frame's ray.
    const PhysicsWorld* world_ = nullptr;
    const Input* input_ = nullptr;
    const VirtualInput* sticks_ = nullptr;
    VirtualInput::Axis turnX_, turnY_;
    struct Aim {
        float yaw = 0.f, pitch = 0.f;
        glm::vec3 look{0.f, 0.f, 1.f};
        glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    };
    /// Stale at first: a NaN yaw matches none.
    Aim aim_{std::numeric_limits<float>::quiet_NaN(), 0.f};
    /// The aim's rotation last written, and the world rotation it gave.
    struct Turned {
        glm::quat aimed;
        glm::quat rotation;
    };
    std::optional<Turned> turned_;
    float yaw_ = 0.f;
    float reach_ = 0.f;
    glm::vec3 focus_{0.f};
    bool placed_ = false;
};

} // namespace sky
