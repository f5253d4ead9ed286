#pragma once

#include "platform/render/MeshRenderer.h"
#include "platform/window/GlMesh.h"

#include <vector>

namespace sky {

/// The triangles of a primitive shape (see MeshShape for the sizes), with outward normals, each
/// wound so that the cross product of its edges points along them.
[[nodiscard]] std::vector<MeshVertex> shapeTriangles(MeshShape shape);
/// The unit cube from -0.5 to 0.5 on each axis.
[[nodiscard]] std::vector<MeshVertex> cubeTriangles();
/// A sphere of radius 1 about the origin, as a ring-and-segment grid of triangles.
[[nodiscard]] std::vector<MeshVertex> sphereTriangles(int rings, int segments);
/// The unit square from (0,0) to (1,1) in x and y, facing -z, with the picture upright.
[[nodiscard]] std::vector<MeshVertex> squareTriangles();

} // namespace sky
