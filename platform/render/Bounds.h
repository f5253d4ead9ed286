#pragma once

#include <glm/glm.hpp>

namespace sky {

/// A box along the world axes: its centre and half its size along each axis.
struct Bounds {
    glm::vec3 center{0.f};
    glm::vec3 extents{0.f};

    /// The smallest box holding both.
    [[nodiscard]] Bounds joined(const Bounds& other) const {
        const glm::vec3 low = glm::min(center - extents, other.center - other.extents);
        const glm::vec3 high = glm::max(center + extents, other.center + other.extents);
        return {(low + high) * 0.5f, (high - low) * 0.5f};
    }
};

} // namespace sky
