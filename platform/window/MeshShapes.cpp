#include "platform/window/MeshShapes.h"

#include <glm/gtc/constants.hpp>

#include <array>
#include <cmath>

namespace sky {

namespace {

/// Two triangles of a quad given corner by corner, counter-clockwise as seen from outside.
void addQuad(std::vector<MeshVertex>& out, const std::array<MeshVertex, 4>& c) {
    for (int i : {0, 1, 2, 0, 2, 3})
        out.push_back(c[static_cast<std::size_t>(i)]);
}

MeshVertex onSphere(int ring, int segment, int rings, int segments) {
    const float polar = glm::pi<float>() * static_cast<float>(ring) / static_cast<float>(rings);
    const float around = glm::two_pi<float>() * static_cast<float>(segment) / static_cast<float>(segments);
    const glm::vec3 p{std::sin(polar) * std::cos(around), std::cos(polar),
                      std::sin(polar) * std::sin(around)};
    return {p,
            p,
            {static_cast<float>(segment) / static_cast<float>(segments),
             static_cast<float>(ring) / static_cast<float>(rings)}};
}

} // namespace

std::vector<MeshVertex> cubeTriangles() {
    std::vector<MeshVertex> out;
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.f, 1.f}) {
            glm::vec3 normal{0.f};
            normal[axis] = side;
            // Two axes spanning the face, so that u x v points along the normal.
            glm::vec3 u{0.f}, v{0.f};
            u[(axis + 1) % 3] = 1.f;
            v[(axis + 2) % 3] = side;
            const glm::vec3 centre = normal * 0.5f;
            const glm::vec3 a = 0.5f * u, b = 0.5f * v;
            addQuad(out,
                    {MeshVertex{centre - a - b, normal, {0, 1}}, MeshVertex{centre + a - b, normal, {1, 1}},
                     MeshVertex{centre + a + b, normal, {1, 0}}, MeshVertex{centre - a + b, normal, {0, 0}}});
        }
    return out;
}

std::vector<MeshVertex> sphereTriangles(int rings, int segments) {
    std::vector<MeshVertex> out;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s)
            addQuad(out, {onSphere(r, s, rings, segments), onSphere(r, s + 1, rings, segments),
                          onSphere(r + 1, s + 1, rings, segments), onSphere(r + 1, s, rings, segments)});
    return out;
}

std::vector<MeshVertex> squareTriangles() {
    const glm::vec3 normal{0, 0, -1};
    std::vector<MeshVertex> out;
    addQuad(out, {MeshVertex{{0, 0, 0}, normal, {0, 1}}, MeshVertex{{1, 0, 0}, normal, {1, 1}},
                  MeshVertex{{1, 1, 0}, normal, {1, 0}}, MeshVertex{{0, 1, 0}, normal, {0, 0}}});
    return out;
}

} // namespace sky
