/*
 * Turns scenario commands into pointer presses and checks on the laid-out interface. Both kinds of
 * tap work out a point in pixels from the screen's centre, offer it to a full-screen ad first, and
 * press and release the pointer there only if no ad took it. A tap that achieves nothing is just
 * logged, while the on-screen check hands its failure text back to the caller.
 */
#include "platform/runtime/ScenarioTaps.h"

#include "platform/core/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/sdk/AdCover.h"
#include "platform/ui/InterfaceLayout.h"

#include <cmath>

namespace sky {

namespace {

// Walks up the parents from each side, so an object is related to itself, its ancestors and its
// descendants, but not to its siblings.
bool related(const SceneObject& a, const SceneObject& b) {
    for (const SceneObject* o = &a; o; o = o->parent())
        if (o == &b) return true;
    for (const SceneObject* o = &b; o; o = o->parent())
        if (o == &a) return true;
    return false;
}

std::string number(float value) {
    return std::to_string(static_cast<int>(std::lround(value)));
}

} // namespace

bool ScenarioTaps::adTakes(glm::vec2 screen, glm::vec2 point, const std::string& command) {
    AdScreen& ads = runtime_.adSdks().screen();
    // Only the press is sent, never a release, because AdCover closes an ad on the press alone.
    const AdCover::Press press = AdCover::press(ads, true, point, screen);
    if (press == AdCover::Press::Game) return false;
    // A press that closed the ad is not logged but still counts as taken, so the same tap cannot
    // also reach the button underneath.
    if (press == AdCover::Press::Taken) log().info(command + ": covered by a full-screen ad");
    return true;
}

bool ScenarioTaps::tapPoint(glm::vec2 screen, glm::vec2 point, bool laidOut) {
    Input& input = runtime_.input();
    input.noteTouch(false);
    // Moves the origin from the centre to the bottom left: on an 800x600 screen the point (0, 0)
    // becomes (400, 300).
    input.setPointerPosition(point + screen * 0.5f);
    input.pressPointer(0);
    runtime_.pointer().press(runtime_.engine(), screen, point, laidOut);
    input.releasePointer(0);
    // Nothing runs between the press and the release: the press's layout holds for it.
    return runtime_.pointer().release(runtime_.engine(), screen, point, true);
}

void ScenarioTaps::tap(const SceneObject* object, const std::string& path) {
    const glm::vec2 screen = runtime_.screenPixels();
    const auto rect = object ? runtime_.pointer().rectOf(runtime_.engine(), screen, *object) : std::nullopt;
    if (!rect || rect->size.x <= 0.f || rect->size.y <= 0.f) {
        log().info("tap: '" + path + "' is not on the screen");
        return;
    }
    // The rectangle was just computed for this screen, so its layout can serve the press; tapAt
    // has made none and passes false.
    if (adTakes(screen, rect->centre, "tap") || tapPoint(screen, rect->centre, true)) return;
    const SceneObject* hit = runtime_.pointer().lastPressed();
    // Hitting a parent or child of the target is not reported as a cover.
    const std::string cover = hit && !related(*hit, *object) ? " (covered by '" + hit->path() + "')" : "";
    log().info("tap: nothing clickable at '" + path + "'" + cover);
}

void ScenarioTaps::tapAt(glm::vec2 referencePixels) {
    const glm::vec2 screen = runtime_.screenPixels();
    const glm::vec2 reference = InterfaceLayout::referenceResolution(runtime_.engine());
    // Each axis scales on its own, then y is flipped. With a 1920x1080 reference and a 960x540
    // screen, (1920, 0) becomes pixel (960, 0) and then the point (480, 270), the top right
    // corner.
    const glm::vec2 pixels = referencePixels * screen / reference;
    const glm::vec2 point{pixels.x - screen.x * 0.5f, screen.y * 0.5f - pixels.y};
    if (adTakes(screen, point, "tap-at") || tapPoint(screen, point, false)) return;
    log().info("tap-at: nothing clickable at (" + number(referencePixels.x) + ", " +
               number(referencePixels.y) + ")");
}

std::optional<std::string> ScenarioTaps::expectOnScreen(const SceneObject* object, const std::string& path) {
    const glm::vec2 screen = runtime_.screenPixels();
    const auto rect = object ? runtime_.pointer().rectOf(runtime_.engine(), screen, *object) : std::nullopt;
    if (!rect) return path + ": expected on the screen, found not laid out (absent or inactive)";
    const glm::vec2 low = rect->centre - rect->size * 0.5f + screen * 0.5f;
    const glm::vec2 high = rect->centre + rect->size * 0.5f + screen * 0.5f;
    // Half a pixel of slack: edges that meet the screen's edge land on it only up to rounding.
    const bool inside =
        low.x >= -0.5f && low.y >= -0.5f && high.x <= screen.x + 0.5f && high.y <= screen.y + 0.5f;
    if (inside) return std::nullopt;
    return path + ": expected on the screen of " + number(screen.x) + "x" + number(screen.y) + ", found x " +
           number(low.x) + ".." + number(high.x) + ", y " + number(low.y) + ".." + number(high.y);
}

} // namespace sky
