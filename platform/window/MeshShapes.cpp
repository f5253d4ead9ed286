/*
 * Builds the vertex lists of the basic shapes as plain triangles, three vertices each, with no
 * index buffer. shapeTriangles() picks a builder; the builders compute corners on circles, spheres
 * or flat faces and pass them through addQuad() or addTriangle(), which set the winding from the
 * normals. A builder may therefore list corners in either direction, but its normals must point
 * outward. The shapes are centred on the origin, apart from the unit square, which has a corner
 * there.
 */
#include "platform/window/MeshShapes.h"

#include <glm/gtc/constants.hpp>

#include <array>
#include <cmath>
#include <utility>

namespace sky {

namespace {

// Enough to look round at the sizes models take on the screen, few enough for a software driver.
constexpr int kSegments = 12;
// Keep this even: capsule() splits the sphere at ring kRings / 2, and 6 puts ring 3 on the
// equator.
constexpr int kRings = 6;

/// Adds a triangle, wound so that its edges' cross product agrees with its normals.
void addTriangle(std::vector<MeshVertex>& out, MeshVertex a, MeshVertex b, MeshVertex c) {
    const glm::vec3 facing = glm::cross(b.position - a.position, c.position - a.position);
    // Swapping two corners reverses the winding. The first triangle of plane() has a cross product
    // of (0, -1, 0) against normals summing to (0, 3, 0): the dot product is -3, so b and c change
    // places. A triangle without area gives 0 and stays as it is.
    if (glm::dot(facing, a.normal + b.normal + c.normal) < 0.f) std::swap(b, c);
    out.insert(out.end(), {a, b, c});
}

// The corners must follow the outline, in either direction, since the cut runs from c[0] to c[2].
void addQuad(std::vector<MeshVertex>& out, const std::array<MeshVertex, 4>& c) {
    addTriangle(out, c[0], c[1], c[2]);
    addTriangle(out, c[0], c[2], c[3]);
}

float fraction(int i, int n) {
    return static_cast<float>(i) / static_cast<float>(n);
}

// A point on the unit circle, whose y the callers use as z. Segment 3 of 12 is a quarter turn,
// about (0, 1).
glm::vec2 aroundAt(int segment) {
    const float angle = glm::two_pi<float>() * fraction(segment, kSegments);
    return {std::cos(angle), std::sin(angle)};
}

// Ring 0 is the top pole, and the ring numbered rings is the bottom one. The segment numbered
// segments lands on segment 0 again but with u = 1 instead of 0, so the last slice does not run
// the picture backwards. The lift moves the position and leaves the normal alone.
MeshVertex onSphere(int ring, int segment, int rings, int segments, float radius, float lift) {
    const float polar = glm::pi<float>() * fraction(ring, rings);
    const float around = glm::two_pi<float>() * fraction(segment, segments);
    const glm::vec3 n{std::sin(polar) * std::cos(around), std::cos(polar),
                      std::sin(polar) * std::sin(around)};
    return {n * radius + glm::vec3(0.f, lift, 0.f), n, {fraction(segment, segments), fraction(ring, rings)}};
}

/// A flat disc of radius 0.5 at height y, facing up or down.
void addDisc(std::vector<MeshVertex>& out, float y, float facing) {
    const glm::vec3 normal{0.f, facing, 0.f};
    const MeshVertex centre{{0.f, y, 0.f}, normal, {0.5f, 0.5f}};
    for (int s = 0; s < kSegments; ++s) {
        const glm::vec2 a = aroundAt(s), b = aroundAt(s + 1);
        addTriangle(out, centre, {{a.x * 0.5f, y, a.y * 0.5f}, normal, a * 0.5f + 0.5f},
                    {{b.x * 0.5f, y, b.y * 0.5f}, normal, b * 0.5f + 0.5f});
    }
}

std::vector<MeshVertex> cylinder() {
    std::vector<MeshVertex> out;
    for (int s = 0; s < kSegments; ++s) {
        const glm::vec2 a = aroundAt(s), b = aroundAt(s + 1);
        auto side = [&](glm::vec2 p, float y, float u) {
            // v falls as y rises: y = 1 gives 0, the picture's top, and y = -1 gives 1.
            return MeshVertex{{p.x * 0.5f, y, p.y * 0.5f}, {p.x, 0.f, p.y}, {u, 0.5f - y * 0.5f}};
        };
        const float u0 = fraction(s, kSegments), u1 = fraction(s + 1, kSegments);
        addQuad(out, {side(a, -1.f, u0), side(b, -1.f, u1), side(b, 1.f, u1), side(a, 1.f, u0)});
    }
    addDisc(out, 1.f, 1.f);
    addDisc(out, -1.f, -1.f);
    return out;
}

std::vector<MeshVertex> capsule() {
    // Two half spheres of radius 0.5 half a unit above and below the middle, and the band between.
    std::vector<MeshVertex> out;
    const int half = kRings / 2;
    for (int r = 0; r < kRings; ++r) {
        // Rings 0 to 2 move up and 3 to 5 down, so the capsule reaches from y = -1 to 1.
        const float lift = r < half ? 0.5f : -0.5f;
        for (int s = 0; s < kSegments; ++s)
            addQuad(out, {onSphere(r, s, kRings, kSegments, 0.5f, lift),
                          onSphere(r, s + 1, kRings, kSegments, 0.5f, lift),
                          onSphere(r + 1, s + 1, kRings, kSegments, 0.5f, lift),
                          onSphere(r + 1, s, kRings, kSegments, 0.5f, lift)});
    }
    // The band joins the two copies of the equator. Both its edges have v = 0.5, so it repeats the
    // picture's middle row.
    for (int s = 0; s < kSegments; ++s)
        addQuad(out, {onSphere(half, s, kRings, kSegments, 0.5f, 0.5f),
                      onSphere(half, s + 1, kRings, kSegments, 0.5f, 0.5f),
                      onSphere(half, s + 1, kRings, kSegments, 0.5f, -0.5f),
                      onSphere(half, s, kRings, kSegments, 0.5f, -0.5f)});
    return out;
}

std::vector<MeshVertex> cone() {
    std::vector<MeshVertex> out;
    // The side leans in by the radius over the height: its normals tilt up by as much.
    const float rise = 0.5f;
    for (int s = 0; s < kSegments; ++s) {
        const glm::vec2 a = aroundAt(s), b = aroundAt(s + 1), mid = aroundAt(s) + aroundAt(s + 1);
        // mid is a sum, not a unit vector, so the rise is scaled by its length to give the tip the
        // same tilt as the base normals.
        const glm::vec3 tipNormal = glm::normalize(glm::vec3(mid.x, rise * glm::length(mid), mid.y));
        addTriangle(out, {{0.f, 0.5f, 0.f}, tipNormal, {0.5f, 0.f}},
                    {{a.x * 0.5f, -0.5f, a.y * 0.5f},
                     glm::normalize(glm::vec3(a.x, rise, a.y)),
                     {fraction(s, kSegments), 1.f}},
                    {{b.x * 0.5f, -0.5f, b.y * 0.5f},
                     glm::normalize(glm::vec3(b.x, rise, b.y)),
                     {fraction(s + 1, kSegments), 1.f}});
    }
    addDisc(out, -0.5f, -1.f);
    return out;
}

std::vector<MeshVertex> plane() {
    const glm::vec3 up{0.f, 1.f, 0.f};
    std::vector<MeshVertex> out;
    addQuad(out, {MeshVertex{{-0.5f, 0.f, -0.5f}, up, {0, 1}}, MeshVertex{{0.5f, 0.f, -0.5f}, up, {1, 1}},
                  MeshVertex{{0.5f, 0.f, 0.5f}, up, {1, 0}}, MeshVertex{{-0.5f, 0.f, 0.5f}, up, {0, 0}}});
    return out;
}

std::vector<MeshVertex> wedge() {
    std::vector<MeshVertex> out;
    const float h = 0.5f;
    // The ramp falls from y = 0.5 at the back to -0.5 at the front, along (0, -1, 1), and (0, 1,
    // 1) is perpendicular to that. It meets the floor at the front edge, so no front face is
    // needed.
    const glm::vec3 slope = glm::normalize(glm::vec3(0.f, 1.f, 1.f));
    const glm::vec3 down{0, -1, 0}, back{0, 0, -1}, left{-1, 0, 0}, right{1, 0, 0};
    addQuad(out, {MeshVertex{{-h, -h, -h}, down, {0, 0}}, MeshVertex{{h, -h, -h}, down, {1, 0}},
                  MeshVertex{{h, -h, h}, down, {1, 1}}, MeshVertex{{-h, -h, h}, down, {0, 1}}});
    addQuad(out, {MeshVertex{{-h, -h, -h}, back, {0, 1}}, MeshVertex{{h, -h, -h}, back, {1, 1}},
                  MeshVertex{{h, h, -h}, back, {1, 0}}, MeshVertex{{-h, h, -h}, back, {0, 0}}});
    addQuad(out, {MeshVertex{{-h, h, -h}, slope, {0, 0}}, MeshVertex{{h, h, -h}, slope, {1, 0}},
                  MeshVertex{{h, -h, h}, slope, {1, 1}}, MeshVertex{{-h, -h, h}, slope, {0, 1}}});
    addTriangle(out, {{-h, -h, -h}, left, {0, 1}}, {{-h, h, -h}, left, {0, 0}}, {{-h, -h, h}, left, {1, 1}});
    addTriangle(out, {{h, -h, -h}, right, {0, 1}}, {{h, h, -h}, right, {0, 0}}, {{h, -h, h}, right, {1, 1}});
    return out;
}

std::vector<MeshVertex> sphere() {
    std::vector<MeshVertex> out;
    for (MeshVertex& v : sphereTriangles(kRings, kSegments)) {
        v.position *= 0.5f;
        out.push_back(v);
    }
    return out;
}

} // namespace

std::vector<MeshVertex> shapeTriangles(MeshShape shape) {
    switch (shape) {
    case MeshShape::Box:
        return cubeTriangles();
    case MeshShape::Plane:
        return plane();
    case MeshShape::Sphere:
        return sphere();
    case MeshShape::Capsule:
        return capsule();
    case MeshShape::Cylinder:
        return cylinder();
    case MeshShape::Cone:
        return cone();
    case MeshShape::Wedge:
        return wedge();
    }
    // Reached for a value outside the listed shapes, which then shows as a box.
    return cubeTriangles();
}

std::vector<MeshVertex> cubeTriangles() {
    std::vector<MeshVertex> out;
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.f, 1.f}) {
            glm::vec3 normal{0.f};
            normal[axis] = side;
            glm::vec3 u{0.f}, v{0.f};
            // The other two axes follow in cyclic order: for axis 1 (y), u is z and v is x.
            u[(axis + 1) % 3] = 1.f;
            v[(axis + 2) % 3] = 1.f;
            const glm::vec3 centre = normal * 0.5f;
            const glm::vec3 a = 0.5f * u, b = 0.5f * v;
            addQuad(out,
                    {MeshVertex{centre - a - b, normal, {0, 1}}, MeshVertex{centre + a - b, normal, {1, 1}},
                     MeshVertex{centre + a + b, normal, {1, 0}}, MeshVertex{centre - a + b, normal, {0, 0}}});
        }
    return out;
}

// The radius is 1. Six rings of 12 segments make 72 quads, less 24 empty triangles: 120 triangles,
// 360 vertices. Fewer than two rings give an empty list.
std::vector<MeshVertex> sphereTriangles(int rings, int segments) {
    std::vector<MeshVertex> out;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const std::array<MeshVertex, 4> c{onSphere(r, s, rings, segments, 1.f, 0.f),
                                              onSphere(r, s + 1, rings, segments, 1.f, 0.f),
                                              onSphere(r + 1, s + 1, rings, segments, 1.f, 0.f),
                                              onSphere(r + 1, s, rings, segments, 1.f, 0.f)};
            // At the poles two corners meet: one triangle of the quad has no area, and is left out.
            if (r > 0) addTriangle(out, c[0], c[1], c[2]);
            if (r < rings - 1) addTriangle(out, c[0], c[2], c[3]);
        }
    return out;
}

// With one corner at the origin, the interface's vertex shader can scale the square by a size and
// add the bottom-left corner.
std::vector<MeshVertex> squareTriangles() {
    const glm::vec3 normal{0, 0, -1};
    std::vector<MeshVertex> out;
    addQuad(out, {MeshVertex{{0, 0, 0}, normal, {0, 1}}, MeshVertex{{1, 0, 0}, normal, {1, 1}},
                  MeshVertex{{1, 1, 0}, normal, {1, 0}}, MeshVertex{{0, 1, 0}, normal, {0, 0}}});
    return out;
}

} // namespace sky
