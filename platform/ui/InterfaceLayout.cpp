/*
 * Works out where interface objects lie on a screen and which of them a pointer meets first.
 * collect() walks down from the engine's roots; for each active object visit() gathers the
 * components, place() derives its frame from the parent's, and one with a rectangle, picture or
 * text is added to rects_. topmostAt() and find() read that list, so they answer as of the last
 * collect().
 */
#include "platform/ui/InterfaceLayout.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectSize.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

#include <type_traits>
#include <typeinfo>

namespace sky {

namespace {

template <class T> const T* ifEnabled(const T* component) {
    return component && component->enabled() ? component : nullptr;
}

template <class T> const T* enabledOn(const SceneObject& object) {
    return ifEnabled(object.getComponent<T>());
}

glm::vec2 nativeSize(const Image* image) {
    if (!image || !image->sprite) return glm::vec2(0.f);
    return {static_cast<float>(image->sprite->width), static_cast<float>(image->sprite->height)};
}

// The first component of the type, as getComponent finds it.
template <class T> void noteFirst(const T*& first, Component* component) {
    if (!first) first = dynamic_cast<const T*>(component);
}

// For an image that keeps its proportions, the smallest size of its picture's proportions
// that covers the given one; for any other, the given size.
glm::vec2 coveringSize(glm::vec2 size, const Image* image) {
    if (!image || !image->keepProportions) return size;
    const glm::vec2 picture = nativeSize(image);
    if (picture.x <= 0.f || picture.y <= 0.f) return size;
    const float aspect = picture.x / picture.y;
    // For a 200x100 picture (aspect 2) over a 300x200 rectangle, 300 is less than 400, so the
    // height is kept and the result is 400x200.
    if (size.x >= size.y * aspect) return {size.x, size.x / aspect};
    return {size.y * aspect, size.y};
}

// As noteFirst, for a class nothing derives from: one comparison of types in place of a cast,
// which every component of every interface object would pay each frame.
template <class T> void noteFirstOfFinal(const T*& first, Component* component) {
    static_assert(std::is_final_v<T>);
    // typeid matches the exact class only, which is why the assertion above demands a final one:
    // an object of a derived class would be missed.
    if (!first && typeid(*component) == typeid(T)) first = static_cast<const T*>(component);
}

glm::vec2 centreOf(glm::vec2 min, glm::vec2 size) {
    return min + size * 0.5f;
}

} // namespace

struct InterfaceLayout::Parts {
    const CanvasScaler* scaler = nullptr;
    const RectSize* rect = nullptr;
    const Image* image = nullptr;
    const Text* text = nullptr;
    const Button* button = nullptr;

    // One walk over the components in place of one per type: an interface of many objects is
    // laid out for every press.
    explicit Parts(const SceneObject& object) {
        for (const auto& component : object.components()) {
            noteFirst(scaler, component.get());
            noteFirst(rect, component.get());
            noteFirst(image, component.get());
            noteFirst(text, component.get());
            noteFirstOfFinal(button, component.get());
        }
        // Filtered only after the walk: a disabled first component still hides a later enabled one
        // of its type, as in enabledOn().
        scaler = ifEnabled(scaler);
        rect = ifEnabled(rect);
        image = ifEnabled(image);
        text = ifEnabled(text);
        button = ifEnabled(button);
    }
};

bool InterfaceLayout::takesPointer(const SceneObject& object) {
    // Only enabled() counts here, so a button that is not interactable still takes the pointer and
    // keeps the press from what lies behind.
    if (enabledOn<Button>(object) || enabledOn<Toggle>(object) || enabledOn<Slider>(object)) return true;
    const Image* image = enabledOn<Image>(object);
    const Text* text = enabledOn<Text>(object);
    return (image && image->blocksPointer) || (text && text->blocksPointer);
}

glm::vec2 InterfaceLayout::referenceResolution(const Engine& engine) {
    const CanvasScaler* scaler = engine.findComponent<CanvasScaler>();
    return scaler ? scaler->referenceResolution : CanvasScaler::kDefaultReference;
}

const std::vector<InterfaceRect>& InterfaceLayout::collect(const Engine& engine, glm::vec2 screenPixels) {
    rects_.clear();
    // The outermost frame has its origin at the screen's centre and one unit per pixel, with min
    // at minus half the screen.
    const Frame screen{{0.f, 0.f}, {1.f, 1.f}, -screenPixels * 0.5f, screenPixels};
    for (const auto& root : engine.roots())
        visit(*root, screen, false);
    return rects_;
}

// A frame's min and size are in its own units, relative to its origin; a local point p lies at
// origin + scale * p in screen pixels. Children are placed by the frame returned here.
InterfaceLayout::Frame InterfaceLayout::place(const SceneObject& object, const Parts& parts,
                                              const Frame& parent) {
    const glm::vec2 parentCentre = centreOf(parent.min, parent.size);
    if (const CanvasScaler* scaler = parts.scaler) {
        const glm::vec2 pixels = glm::abs(parent.scale) * parent.size;
        const glm::vec2 scale = parent.scale * scaler->scaleFor(pixels);
        // The scaler changes the unit, not the area covered: 1600x960 pixels at a factor of 2
        // become 800x480 units. The absolute scale keeps the size positive under a mirrored
        // parent.
        const glm::vec2 size = pixels / glm::abs(scale);
        return {parent.origin + parent.scale * parentCentre, scale, -size * 0.5f, size};
    }
    const glm::vec2 offset(object.transform().localPosition());
    const glm::vec2 scale = parent.scale * glm::vec2(object.transform().localScale());
    const RectSize* rect = parts.rect;
    if (!rect) {
        const glm::vec2 size = nativeSize(parts.image);
        return {parent.origin + parent.scale * (parentCentre + offset), scale, -size * 0.5f, size};
    }
    const glm::vec2 anchorLow = parent.min + parent.size * rect->anchorMin;
    const glm::vec2 anchorHigh = parent.min + parent.size * rect->anchorMax;
    // Along one axis, a parent from -400 to 400 with anchors 0 and 1 and a sizeDelta of -20 gives
    // 800 - 20 = 780; with pivot 0.5 and no offset the rectangle runs from -390 to 390.
    const glm::vec2 size = coveringSize(anchorHigh - anchorLow + rect->sizeDelta, parts.image);
    const glm::vec2 pivot = anchorLow + (anchorHigh - anchorLow) * rect->pivot + offset;
    return {parent.origin + parent.scale * pivot, scale, -size * rect->pivot, size};
}

void InterfaceLayout::visit(SceneObject& object, const Frame& parent, bool inDisabledButton) {
    // Leaves out the whole subtree, not just this object.
    if (!object.activeInHierarchy()) return;
    const Parts parts(object);
    // The nearest button decides: an interactable one inside a disabled one is pressable.
    if (parts.button) inDisabledButton = !parts.button->interactable;
    const Frame own = place(object, parts, parent);
    const bool sized = parts.rect != nullptr;
    if (sized || parts.image || parts.text) {
        const glm::vec2 centre = own.origin + own.scale * centreOf(own.min, own.size);
        // Recorded in screen pixels, whatever scalers lie above, so that points can be compared
        // with it directly.
        rects_.push_back({&object, centre, glm::abs(own.scale) * own.size, std::abs(own.scale.y), sized,
                          inDisabledButton});
    }
    for (const auto& child : object.children())
        visit(*child, own, inDisabledButton);
}

const InterfaceRect* InterfaceLayout::topmostAt(glm::vec2 point) const {
    // Parents are recorded before their children and earlier siblings before later ones, so going
    // backwards meets the last recorded first; rectangles that do not take the pointer are passed
    // over.
    for (auto it = rects_.rbegin(); it != rects_.rend(); ++it)
        if (it->contains(point) && takesPointer(*it->object)) return &*it;
    return nullptr;
}

const InterfaceRect* InterfaceLayout::find(const SceneObject& object) const {
    for (const InterfaceRect& rect : rects_)
        if (rect.object == &object) return &rect;
    return nullptr;
}

} // namespace sky
