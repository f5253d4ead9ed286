#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"
#include "platform/core/PerEngine.h"
#include "platform/core/Ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sky {

class Input;
class Renderer;
class Slider;
class Toggle;

/// The model viewer's camera: orbits, pans and zooms about the shown model with the pointer,
/// spins about it at the slider's speed (the turntable), glides to a framing position in front
/// of the current model on request, and returns to its starting pose. It is meant to sit on
/// the main camera.
class OrbitCamera2 : public Component {
  public:
    Ref<SceneObject> target;
    float maxOffsetDistance = 20.f;
    float orbitSpeed = 5.f;
    float panSpeed = 0.1f;
    float zoomSpeed = 1.f;
    glm::vec3 targetOffset{0.f};
    glm::vec3 startPos{0.f};
    glm::vec3 goTo{0.f};
    glm::quat startRot{1.f, 0.f, 0.f, 0.f};
    Ref<Renderer> rendd;
    bool autoReset = false;
    float turnSpeed = 0.f;
    Ref<Slider> mainSlider;
    bool state = false;
    bool curTabb = false;

    void changeState(bool activ) { state = activ; }
    void setAutoRes(bool activ) { autoReset = activ; }
    void turnSpeedf(float speed);
    void ResetCamPos();
    /// The request to frame the current model, shared by every instance.
    static void SetNewResetCamPos(bool asd) { setReset.set(asd); }
    void SetNewResetCamPos2(bool asd) { SetNewResetCamPos(asd); }
    [[nodiscard]] static bool framingRequested() { return setReset.get(); }

    void MoveCam();
    void TurnTable();
    void NewResetCamPos();

    static void describe(ComponentDescription<OrbitCamera2>& d);

  protected:
    void onStart() override;
    void onUpdate() override;

  private:
    [[nodiscard]] glm::vec3 pivot() const;
    [[nodiscard]] SceneObject* mainCamera() const;
    void restoreStartPose();
    void orbit(const Input& input, glm::vec3 around);
    void pan(const Input& input);
    [[nodiscard]] Toggle* firstToggle() const;
    [[nodiscard]] SceneObject* shownModel() const;

    static inline PerEngine<bool> setReset{false};
};

} // namespace sky
