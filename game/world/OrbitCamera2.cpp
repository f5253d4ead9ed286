/*
 * Moves the viewer's camera in three steps each frame: user input, then the turntable, then a
 * requested framing glide. The order matters, as each step starts from the transform the one
 * before it left, and the glide's lookAt replaces the rotation made earlier in the frame. Orbit
 * and turntable share one pivot, the target's position plus targetOffset, which panning shifts and
 * the reset to the start pose clears. The start position recorded in onStart also sets where the
 * glide ends.
 */
#include "game/world/OrbitCamera2.h"

#include "game/common/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/VectorMath.h"
#include "platform/data/ComponentDescription.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

#include <glm/gtc/constants.hpp>

#include <array>
#include <charconv>
#include <cmath>

namespace sky {

namespace {
const glm::vec3 kWorldUp{0.f, 1.f, 0.f};
constexpr float kKeyTurnDegreesPerSecond = 15.f;
constexpr float kGlideUnitsPerSecond = 1.f;
constexpr float kStartTurntableSpeed = 30.f;
// How far in front of the start position the glide stops, less the model's size.
constexpr float kFramingPullIn = 1.1f;
constexpr const char* kCanvas = "Canvas";
constexpr const char* kPosedModel = "Alien10(Clone)";
const glm::vec3 kPosedPosition{0.24f, 2.142f, 2.08f};
const glm::vec3 kPosedEuler{16.9f, 186.f, 1.f};

// Gives the shortest digits that read back as the same float, such as 30 for 30.f. to_chars writes
// no terminator, so the string is cut at the returned end.
std::string numberText(float value) {
    std::array<char, 32> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    return std::string(digits.data(), end);
}

// 0 is straight up, 90 level and 180 straight down. The clamp keeps a cosine rounded just past 1
// from making acos return NaN.
float degreesFromUp(glm::vec3 direction) {
    const float cosine = glm::dot(kWorldUp, glm::normalize(direction));
    return glm::degrees(std::acos(glm::clamp(cosine, -1.f, 1.f)));
}
} // namespace

void OrbitCamera2::onStart() {
    // Comes before the pose is recorded: when this object is the main camera, startRot then
    // includes the turn towards the target.
    if (target) transform().lookAt(target->transform().position());
    if (const SceneObject* camera = mainCamera()) {
        startPos = camera->transform().position();
        startRot = camera->transform().rotation();
    }
    if (const SceneObject* canvas = engine().findByName(kCanvas))
        mainSlider = canvas->getComponentInChildren<Slider>();
    if (mainSlider) mainSlider->setValue(kStartTurntableSpeed);
}

void OrbitCamera2::onUpdate() {
    MoveCam();
    TurnTable();
    NewResetCamPos();
}

void OrbitCamera2::MoveCam() {
    const Input* input = engine().service<Input>();
    if (!input) return;
    // Taken before Space clears the offset: this frame's turns still go about the old pivot.
    const glm::vec3 around = pivot();
    if (input->keyPressed("Space")) restoreStartPose();
    if (input->keyHeld("T"))
        transform().rotateAround(around, kWorldUp, kKeyTurnDegreesPerSecond * time().deltaTime);
    if (input->pointerHeld(0)) orbit(*input, around);
    if (input->pointerHeld(1) || input->pointerHeld(2)) pan(*input);
    transform().translate(transform().forward() * (input->axis("Mouse ScrollWheel") * zoomSpeed));
}

void OrbitCamera2::orbit(const Input& input, glm::vec3 around) {
    transform().rotateAround(around, kWorldUp, input.axis("Mouse X") * orbitSpeed);
    // Working with the angle from world up stops the view from tipping over the poles. From level
    // at 90, an axis of 2 at speed 5 wants 80 and turns by -10; from 5 the clamp gives 0 and the
    // turn is only -5.
    const float tilt = degreesFromUp(transform().forward());
    const float wanted = glm::clamp(tilt - input.axis("Mouse Y") * orbitSpeed, 0.f, 180.f);
    transform().rotateAround(around, transform().right(), wanted - tilt);
}

void OrbitCamera2::pan(const Input& input) {
    const glm::vec3 delta = transform().right() * (-input.axis("Mouse X") * panSpeed) +
                            transform().up() * (-input.axis("Mouse Y") * panSpeed);
    glm::vec3 newOffset = targetOffset + delta;
    // Past the limit the offset keeps its direction and is shortened. At 19 of 20, a push of 3
    // straight outwards moves the camera by 1, since it travels only as far as the pivot does.
    if (glm::length(newOffset) > maxOffsetDistance) newOffset = glm::normalize(newOffset) * maxOffsetDistance;
    transform().translate(newOffset - targetOffset);
    targetOffset = newOffset;
}

void OrbitCamera2::TurnTable() {
    if (!state || !mainSlider) return;
    const float speed = mainSlider->value();
    log().info(numberText(speed));
    // At the starting speed of 30, a full turn takes 12 seconds.
    transform().rotateAround(pivot(), kWorldUp, speed * time().deltaTime);
}

void OrbitCamera2::NewResetCamPos() {
    if (!setReset.get()) return;
    if (Toggle* toggle = firstToggle()) toggle->setIsOn(false);
    SceneObject* model = shownModel();
    rendd = model ? model->getComponentInChildren<Renderer>() : nullptr;
    if (!rendd) {
        // Nothing to frame (a model name with no template behind it): the request ends here
        // rather than holding the first toggle off for good.
        log().warning("No model to frame: " + GameManager::GetCurrent().value_or("none"));
        setReset.set(false);
        return;
    }
    const Bounds bounds = rendd->worldBounds();
    // Only z differs from the start position: with a start z of -10 and extents (1, 2, 2), whose
    // length is 3, the goal is -10 + 3 - 1.1 = -8.1.
    goTo = {startPos.x, startPos.y, startPos.z + glm::length(bounds.extents) - kFramingPullIn};
    transform().lookAt(bounds.center);
    transform().setPosition(
        moveToward(transform().position(), goTo, time().deltaTime * kGlideUnitsPerSecond));
    // The request stays up until the goal is reached, so the glide can spread over many frames.
    if (!sameVector(transform().position(), goTo)) return;
    setReset.set(false);
    if (Toggle* toggle = firstToggle()) toggle->setIsOn(false);
}

void OrbitCamera2::ResetCamPos() {
    const SceneObject* model = shownModel();
    if (model && model->name() == kPosedModel) {
        transform().setPosition(kPosedPosition);
        transform().setEulerAngles(kPosedEuler);
        return;
    }
    restoreStartPose();
}

void OrbitCamera2::turnSpeedf(float speed) {
    turnSpeed = speed;
    log().info(numberText(speed));
}

glm::vec3 OrbitCamera2::pivot() const {
    return (target ? target->transform().position() : glm::vec3(0.f)) + targetOffset;
}

SceneObject* OrbitCamera2::mainCamera() const {
    SceneObject* camera = Camera::mainObject(engine());
    return camera ? camera : &object();
}

// Clearing the offset together with the pose keeps the pivot in step with the restored view.
void OrbitCamera2::restoreStartPose() {
    targetOffset = glm::vec3(0.f);
    Transform& camera = mainCamera()->transform();
    camera.setPosition(startPos);
    camera.setRotation(startRot);
}

Toggle* OrbitCamera2::firstToggle() const {
    const SceneObject* canvas = engine().findByName(kCanvas);
    return canvas ? canvas->getComponentInChildren<Toggle>() : nullptr;
}

// The model is looked up as the current name with "(Clone)" added; no current name gives null.
SceneObject* OrbitCamera2::shownModel() const {
    const auto name = GameManager::GetCurrent();
    return name ? engine().findByName(*name + "(Clone)") : nullptr;
}

void OrbitCamera2::describe(ComponentDescription<OrbitCamera2>& d) {
    d.field("target", &OrbitCamera2::target)
        .field("maxOffsetDistance", &OrbitCamera2::maxOffsetDistance)
        .field("orbitSpeed", &OrbitCamera2::orbitSpeed)
        .field("panSpeed", &OrbitCamera2::panSpeed)
        .field("zoomSpeed", &OrbitCamera2::zoomSpeed)
        .field("targetOffset", &OrbitCamera2::targetOffset);
    d.operation("changeState", &OrbitCamera2::changeState)
        .operation("setAutoRes", &OrbitCamera2::setAutoRes)
        .operation("turnSpeedf", &OrbitCamera2::turnSpeedf)
        .operation("ResetCamPos", &OrbitCamera2::ResetCamPos)
        .operation("SetNewResetCamPos2", &OrbitCamera2::SetNewResetCamPos2);
}

} // namespace sky
