/*
 * Places the active children in a column, in two passes over the same list: the first sums heights
 * and gaps, the second walks down from half that total.
 */
#include "platform/ui/VerticalLayout.h"

#include "platform/core/SceneObject.h"
#include "platform/data/ComponentDescription.h"
#include "platform/ui/RectSize.h"

namespace sky {

namespace {
float heightOf(const SceneObject& child, float fallback) {
    const RectSize* rect = child.getComponent<RectSize>();
    return (rect ? rect->height() : fallback) * child.transform().localScale().y;
}
} // namespace

void VerticalLayout::arrange() {
    const auto& children = object().children();
    float total = 0.f;
    int shown = 0;
    for (const auto& child : children) {
        if (!child->activeSelf()) continue;
        total += heightOf(*child, defaultHeight);
        ++shown;
    }
    // Past this point there is at least one child, so the number of gaps, shown - 1, is never
    // negative.
    if (shown == 0) return;
    total += spacing * static_cast<float>(shown - 1);
    // Two children of height 100 with spacing 10 total 210: the top edge is at 105 and their
    // positions come out at 55 and -55.
    float top = total / 2.f;
    for (const auto& child : children) {
        if (!child->activeSelf()) continue;
        const float height = heightOf(*child, defaultHeight);
        const glm::vec3 p = child->transform().localPosition();
        // x goes back to 0 on each pass, while z is kept.
        child->transform().setLocalPosition({0.f, top - height / 2.f, p.z});
        top -= height + spacing;
    }
}

void VerticalLayout::describe(ComponentDescription<VerticalLayout>& d) {
    d.field("spacing", &VerticalLayout::spacing).field("defaultHeight", &VerticalLayout::defaultHeight);
}

} // namespace sky
