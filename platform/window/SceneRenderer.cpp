/*
 * Draws one frame of the scene in passes that share the state gathered at its start. The object
 * tree is walked once into found_, then its meshes are culled against the view and sorted into
 * visible_, and drawn with one of three variants of the same shader pair. Colliders and particles
 * follow, relying on the depth the meshes left behind. Each pass changes GL state that the next
 * one depends on, so the order of the steps in draw matters.
 */
#include "platform/window/SceneRenderer.h"

#include "platform/anim/ParticleSystem.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/window/MeshShapes.h"
#include "platform/window/TextureCache.h"
#include "platform/window/ViewPose.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <string>

namespace sky {

namespace {

// Lit per corner rather than per pixel: the shapes are small or flat, and a software driver
// spends most of a frame shading pixels. The faces of flat shapes take one colour each
// (FACETED), which looks the same and saves the driver interpolating it; only the textured
// program samples the picture (TEXTURED).
const char* const kVertexShader = R"(
#ifdef FACETED
flat out vec4 shade;
#else
out vec4 shade;
#endif
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
uniform mat4 model;
uniform mat3 normalMatrix;
uniform mat4 viewProjection;
uniform vec4 colour;
uniform int lit;
uniform vec3 lightDirection;
uniform vec3 lightColour;
uniform float ambient;
out vec2 pictureUv;
void main() {
    float diffuse = max(dot(normalize(normalMatrix * normal), -lightDirection), 0.0);
    vec3 light = lit == 0 ? vec3(1.0) : lightColour * (ambient + (1.0 - ambient) * diffuse);
    shade = vec4(colour.rgb * light, colour.a);
    pictureUv = uv;
    gl_Position = viewProjection * model * vec4(position, 1.0);
}
)";

// The shade input must carry the same flat qualifier as the vertex shader's output, so both stages
// are built with the same defines.
const char* const kFragmentShader = R"(
#ifdef FACETED
flat in vec4 shade;
#else
in vec4 shade;
#endif
in vec2 pictureUv;
uniform sampler2D picture;
out vec4 fragment;
void main() {
#ifdef TEXTURED
    fragment = shade * texture(picture, pictureUv);
#else
    fragment = shade;
#endif
}
)";

// GLSL wants the version line ahead of everything but blanks and comments, so the defines go
// between it and the shared source.
std::string variant(const char* source, bool faceted, bool textured) {
    return std::string("#version 330 core\n") + (faceted ? "#define FACETED\n" : "") +
           (textured ? "#define TEXTURED\n" : "") + source;
}

// Faceted shading takes a triangle's colour from a single corner, which is right only where all
// three corners share a normal. The other shapes need the colour interpolated.
bool flatShape(MeshShape shape) {
    return shape == MeshShape::Box || shape == MeshShape::Plane || shape == MeshShape::Wedge;
}

const char* const kParticleVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 colour;
layout(location = 2) in vec2 corner;
uniform mat4 viewProjection;
out vec4 tint;
out vec2 spot;
void main() {
    tint = colour;
    spot = corner;
    gl_Position = viewProjection * vec4(position, 1.0);
}
)";

// Here d is the squared distance from the quad's centre. At spot (0.5, 0) it is 0.25 and three
// quarters of the alpha remain; at a corner it is 2 and the pixel is dropped, which leaves a disc
// that fades to nothing at its rim.
const char* const kParticleFragmentShader = R"(#version 330 core
in vec4 tint;
in vec2 spot;
out vec4 fragment;
void main() {
    float d = dot(spot, spot);
    if (d > 1.0) discard;
    fragment = vec4(tint.rgb, tint.a * (1.0 - d));
}
)";

// Light from above, a little from the front left, where the scene has no light of its own.
const glm::vec3 kDefaultLightDirection = glm::normalize(glm::vec3(0.3f, -1.f, 0.5f));
constexpr float kDefaultAmbient = 0.35f;

/// The six planes of the view volume (left, right, bottom, top, near, far), each facing in:
/// a point is inside when it is on the positive side of all of them.
std::array<glm::vec4, 6> planesOf(const glm::mat4& m) {
    // glm indexes by column first, so these pick out the matrix's rows. A point's clip x is r0 · p
    // and its w is r3 · p, so the left limit x >= -w becomes (r3 + r0) · p >= 0, and the other
    // five planes follow in the same way.
    const glm::vec4 r0{m[0][0], m[1][0], m[2][0], m[3][0]};
    const glm::vec4 r1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const glm::vec4 r2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const glm::vec4 r3{m[0][3], m[1][3], m[2][3], m[3][3]};
    std::array<glm::vec4, 6> planes{r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    // With normals of unit length, the dot product with a point is a distance in world units,
    // which inView compares with a radius.
    for (glm::vec4& p : planes)
        p /= glm::length(glm::vec3(p));
    return planes;
}

// Null when there is no main camera object, or its Camera is missing or disabled; callers then
// fall back to the default view and sky.
const Camera* cameraOf(const Engine& engine) {
    const SceneObject* camera = ViewPose::mainCamera(engine);
    const Camera* component = camera ? camera->getComponent<Camera>() : nullptr;
    return component && component->enabled() ? component : nullptr;
}

template <class T> const T* enabledOn(const SceneObject& object) {
    const T* component = object.getComponent<T>();
    return component && component->enabled() ? component : nullptr;
}

} // namespace

// The uniforms are looked up once, after program is built, which works because program is declared
// ahead of the locations. GL reports a location of -1 for a uniform that a variant does not use,
// and use() checks picture for that.
SceneRenderer::ModelProgram::ModelProgram(const GlFunctions& gl, bool faceted, bool textured)
    : program(gl, variant(kVertexShader, faceted, textured).c_str(),
              variant(kFragmentShader, faceted, textured).c_str()),
      model(program.uniform("model")), normalMatrix(program.uniform("normalMatrix")),
      viewProjection(program.uniform("viewProjection")), colour(program.uniform("colour")),
      lit(program.uniform("lit")), lightDirection(program.uniform("lightDirection")),
      lightColour(program.uniform("lightColour")), ambient(program.uniform("ambient")),
      picture(program.uniform("picture")) {}

// The programs must stand in the order of kSmooth, kFaceted and kTextured, which index them.
// Textured meshes share one interpolating variant, whether their shape is flat or round.
SceneRenderer::SceneRenderer(const GlFunctions& gl, TextureCache& textures)
    : gl_(gl), textures_(textures), programs_{{{gl, false, false}, {gl, true, false}, {gl, false, true}}},
      particleProgram_(gl, kParticleVertexShader, kParticleFragmentShader),
      sphere_(gl, sphereTriangles(8, 12)), particleBatch_(gl),
      particleViewProjection_(particleProgram_.uniform("viewProjection")) {
    // A shape's enum value is its index here and in the draw calls. A new MeshShape needs an entry
    // in this list and room in the array, or drawing it would reach an empty or absent slot.
    for (MeshShape shape : {MeshShape::Box, MeshShape::Plane, MeshShape::Sphere, MeshShape::Capsule,
                            MeshShape::Cylinder, MeshShape::Cone, MeshShape::Wedge})
        shapes_[static_cast<std::size_t>(shape)] = std::make_unique<GlMesh>(gl, shapeTriangles(shape));
}

glm::vec4 SceneRenderer::colourForTag(std::string_view tag) {
    if (tag == "Player") return {0.25f, 0.5f, 1.f, 1.f};
    if (tag == "Enemy") return {0.9f, 0.2f, 0.15f, 1.f};
    return {0.65f, 0.65f, 0.6f, 1.f};
}

glm::vec4 SceneRenderer::skyColour(const Engine& engine) {
    const Camera* camera = cameraOf(engine);
    return camera ? camera->backgroundColor : kDefaultSky;
}

// Gathers what the frame needs of the camera: the combined matrix, its planes for culling, and the
// camera's axes in world space.
SceneRenderer::View SceneRenderer::viewOf(const Engine& engine, glm::ivec2 pixels) {
    const Camera* camera = cameraOf(engine);
    const float fieldOfView = camera ? camera->fieldOfView : kDefaultFieldOfView;
    // A near distance of zero would break the projection, and far must lie beyond near: a camera
    // with near 0.3 and far 0.1 gets a far distance of 0.6.
    const float nearClip = camera ? std::max(camera->nearClip, 0.01f) : 0.3f;
    const float farClip = camera ? std::max(camera->farClip, nearClip * 2.f) : 500.f;
    // A window of no height counts as one pixel high, so the division is never by zero.
    const float aspect = static_cast<float>(pixels.x) / static_cast<float>(std::max(pixels.y, 1));
    const ViewPose pose = ViewPose::choose(engine);
    View view;
    // Left-handed with depth from -1 to 1, GL's own clip range. planesOf relies on that range for
    // its near plane, r3 + r2.
    view.viewProjection =
        glm::perspectiveLH_NO(glm::radians(std::clamp(fieldOfView, 1.f, 179.f)), aspect, nearClip, farClip) *
        pose.view();
    view.planes = planesOf(view.viewProjection);
    // Right and up span the quads of the particles, so that they face the camera; eye and forward
    // give the meshes their sorting depth.
    view.right = pose.rotation * glm::vec3(1.f, 0.f, 0.f);
    view.up = pose.rotation * glm::vec3(0.f, 1.f, 0.f);
    view.eye = pose.position;
    view.forward = pose.rotation * glm::vec3(0.f, 0.f, 1.f);
    return view;
}

// Walks the tree depth first. An inactive object ends the walk for its whole subtree, while a
// disabled component is merely skipped. The first enabled light met in this order lights the scene
// and later ones are ignored.
void SceneRenderer::collect(const SceneObject& object, Found& found) const {
    if (!object.activeInHierarchy()) return;
    for (const auto& component : object.components()) {
        const Component* c = component.get();
        if (!c->enabled()) continue;
        if (const auto* mesh = dynamic_cast<const MeshRenderer*>(c))
            found.meshes.push_back({&mesh->transform(), mesh->mesh, mesh->material.get()});
        else if (const auto* body = dynamic_cast<const SkinnedMeshRenderer*>(c))
            body->forEachPiece([&](const Transform& bone, MeshShape shape) {
                // One piece per bone, all sharing the body's material. The pieces hold plain
                // pointers into the scene, so objects and materials must stay in place until the
                // frame is drawn.
                found.meshes.push_back({&bone, shape, body->material.get()});
            });
        else if (const auto* system = dynamic_cast<const ParticleSystem*>(c))
            found.particles.push_back(system);
        else if (const auto* light = dynamic_cast<const Light*>(c); light && !found.light)
            found.light = light;
    }
    for (const auto& child : object.children())
        collect(*child, found);
}

void SceneRenderer::draw(const Engine& engine, glm::ivec2 pixels, bool showColliders) {
    const View view = viewOf(engine, pixels);
    // Last frame's pointers are dropped before anything reads them. Clearing keeps the vectors'
    // memory, so a steady scene need not allocate again.
    found_.meshes.clear();
    found_.particles.clear();
    found_.light = nullptr;
    for (const auto& root : engine.roots())
        collect(*root, found_);

    gl_.enable(GL_DEPTH_TEST);
    gl_.enable(GL_CULL_FACE);
    gl_.cullFace(GL_BACK);
    // The world is left-handed and the view looks down +z: the faces wound counter-clockwise
    // about their outward normals come out clockwise on the screen.
    gl_.frontFace(GL_CW);
    gatherVisible(view);
    drawVisible(view);
    // The last mesh may have been a wireframe one, which leaves the line mode on.
    gl_.polygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // From here both sides of a face are drawn: the collider frames show their far edges, and the
    // particle quads need no particular winding.
    gl_.disable(GL_CULL_FACE);
    if (showColliders) {
        // drawColliders sets only what differs from one collider to the next, so the program and
        // its view matrix must be in place first.
        use(programs_[kSmooth], view);
        for (const auto& root : engine.roots())
            drawColliders(*root);
    }
    // Colliders leave the line mode on, which would turn the particle quads into outlines.
    gl_.polygonMode(GL_FRONT_AND_BACK, GL_FILL);
    drawParticles(view, found_.particles);
    gl_.disable(GL_DEPTH_TEST);
}

// Turns found_.meshes into the sorted visible_ list and counts what was drawn and culled. Each
// world matrix is taken once here and kept for drawing.
void SceneRenderer::gatherVisible(const View& view) {
    visible_.clear();
    culled_ = 0;
    for (const Piece& piece : found_.meshes) {
        const glm::mat4 model = piece.placement->worldMatrix();
        if (!inView(view, model, piece.shape)) {
            ++culled_;
            continue;
        }
        const Material* material = piece.material;
        // The distance of the mesh's origin along the view direction, not the straight line to it:
        // seen from the world's origin looking down +z, a mesh at (3, 0, 10) has depth 10.
        const float depth = glm::dot(glm::vec3(model[3]) - view.eye, view.forward);
        const bool textured = material && material->picture;
        // A picture decides first, so a textured box uses the textured program and not the faceted
        // one.
        const std::size_t program = textured ? kTextured : flatShape(piece.shape) ? kFaceted : kSmooth;
        visible_.push_back({piece, model, depth, textured, program, material && material->background});
    }
    drawn_ = static_cast<int>(visible_.size());
    // The background first, then one program after the other, and in each the nearest first.
    std::sort(visible_.begin(), visible_.end(), [](const Visible& a, const Visible& b) {
        // True goes before false here, so background meshes lead the list, which drawVisible
        // needs.
        if (a.background != b.background) return a.background;
        return a.program != b.program ? a.program < b.program : a.depth < b.depth;
    });
}

// Because the list is sorted by program, the shared uniforms are set again only where the program
// changes, not for each mesh.
void SceneRenderer::drawVisible(const View& view) {
    const ModelProgram* current = nullptr;
    bool depth = true;
    for (const Visible& mesh : visible_) {
        ModelProgram& program = programs_[mesh.program];
        if (&program != current) use(program, view);
        current = &program;
        // The two are equal exactly when the depth test is in the wrong state for this mesh. With
        // the test off, GL writes no depth either, so whatever is drawn later covers the
        // background however near that is.
        if (mesh.background == depth) {
            depth = !mesh.background;
            if (depth)
                gl_.enable(GL_DEPTH_TEST);
            else
                gl_.disable(GL_DEPTH_TEST);
        }
        drawMesh(program, mesh);
    }
    // If the last mesh was a background one the test is still off, and the colliders and particles
    // need it.
    gl_.enable(GL_DEPTH_TEST);
}

// Makes the program current and sets what holds for the whole frame. Uniform values belong to one
// program, so each needs this when it is switched to. A negative light intensity counts as none,
// and without a light the default direction, white and the default ambient apply.
void SceneRenderer::use(ModelProgram& program, const View& view) {
    const Light* light = found_.light;
    const glm::vec3 direction = light ? light->transform().forward() : kDefaultLightDirection;
    const glm::vec3 colour = light ? light->color * std::max(light->intensity, 0.f) : glm::vec3(1.f);
    program.program.use();
    program.program.set(program.viewProjection, view.viewProjection);
    program.program.set(program.lightDirection, glm::normalize(direction));
    program.program.set(program.lightColour, colour);
    program.program.set(program.ambient, light ? std::clamp(light->ambient, 0.f, 1.f) : kDefaultAmbient);
    // A sampler is given the number of a texture unit, not a texture id; unit 0 is also made
    // active below, so drawMesh's bindings land there.
    if (program.picture >= 0) program.program.set(program.picture, 0);
    gl_.activeTexture(GL_TEXTURE0);
}

// Tests a sphere about the mesh's origin, its radius stretched by the longest of the model's axes:
// a scale of (1, 2, 1) doubles it. The mesh is skipped only when the sphere lies wholly behind one
// plane. With a radius of 1, a centre 0.5 behind is kept and one 1.5 behind is culled.
bool SceneRenderer::inView(const View& view, const glm::mat4& model, MeshShape shape) const {
    const glm::vec3 centre(model[3]);
    const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                  glm::length(glm::vec3(model[2]))});
    const float radius = MeshRenderer::boundingRadius(shape) * scale;
    for (const glm::vec4& plane : view.planes)
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return false;
    return true;
}

void SceneRenderer::drawMesh(const ModelProgram& program, const Visible& mesh) {
    const Material* material = mesh.piece.material;
    program.program.set(program.model, mesh.model);
    // Under uneven scaling the model matrix would tilt normals off their surfaces; the inverse
    // transpose keeps them perpendicular. Their length may change, which the shader corrects.
    program.program.set(program.normalMatrix, glm::inverseTranspose(glm::mat3(mesh.model)));
    program.program.set(program.colour, material ? material->color : glm::vec4(1.f));
    // A mesh without a material is drawn white and lit.
    program.program.set(program.lit, !material || material->lit ? 1 : 0);
    // The flag is set only for a material with a picture, so material is not null here. A picture
    // that yields no texture gets the white one, and the material's colour then shows unchanged.
    if (mesh.textured) {
        const GLuint picture = textures_.picture(material->picture).id;
        gl_.bindTexture(GL_TEXTURE_2D, picture ? picture : textures_.white());
    }
    // Set for each mesh, as the one before may have chosen the other mode.
    gl_.polygonMode(GL_FRONT_AND_BACK, material && material->wireframe ? GL_LINE : GL_FILL);
    shapes_[static_cast<std::size_t>(mesh.piece.shape)]->draw();
}

void SceneRenderer::drawColliders(const SceneObject& object) {
    if (!object.activeInHierarchy()) return;
    for (const auto& component : object.components()) {
        const auto* collider = dynamic_cast<const Collider*>(component.get());
        if (!collider || !collider->enabled()) continue;
        const Shape shape = collider->worldShape();
        const bool box = shape.kind == Shape::Kind::Box;
        // The box mesh is one unit wide, so half extents of 1.5 give a scale of 3; the sphere mesh
        // has radius 1 and takes the radius as it is. A shape of any other kind than a box is
        // drawn as a sphere.
        const glm::vec3 scale = box ? shape.halfExtents * 2.f : glm::vec3(shape.radius);
        const ModelProgram& plain = programs_[kSmooth];
        plain.program.set(plain.model, glm::scale(glm::translate(glm::mat4(1.f), shape.centre), scale));
        plain.program.set(plain.normalMatrix, glm::mat3(1.f));
        plain.program.set(plain.colour, colourForTag(object.tag()));
        // Unlit, so the tag colour appears as it is and the identity normal matrix has no effect
        // on it.
        plain.program.set(plain.lit, 0);
        gl_.polygonMode(GL_FRONT_AND_BACK, GL_LINE);
        (box ? *shapes_[static_cast<std::size_t>(MeshShape::Box)] : sphere_).draw();
    }
    for (const auto& child : object.children())
        drawColliders(*child);
}

// Builds the quads of all systems into one list, so that they go out in a single draw call.
void SceneRenderer::drawParticles(const View& view, const std::vector<const ParticleSystem*>& systems) {
    particleVertices_.clear();
    // Two triangles that share the diagonal from (-1, -1) to (1, 1).
    constexpr glm::vec2 kCorners[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (const ParticleSystem* system : systems) {
        // The lower limit keeps a lifetime of zero from dividing by zero below.
        const float lifetime = std::max(system->lifetime, 1e-3f);
        for (const ParticleSystem::Particle& p : system->particles()) {
            // The fraction of life left. With a lifetime of 2 and 0.5 remaining it is 0.25: a
            // startSize of 0.4 then gives a half width of 0.4 * 0.625 * 0.5 = 0.125, and the alpha
            // drops to a quarter.
            const float left = std::clamp(p.remaining / lifetime, 0.f, 1.f);
            // Sparks shrink and fade as they burn out.
            const float half = system->startSize * (0.5f + 0.5f * left) * 0.5f;
            const glm::vec4 colour{glm::vec3(system->startColor), system->startColor.a * left};
            for (const glm::vec2 corner : kCorners)
                particleVertices_.push_back(
                    {p.position + (view.right * corner.x + view.up * corner.y) * half, colour, corner});
        }
    }
    if (particleVertices_.empty()) return;
    gl_.enable(GL_BLEND);
    // Each dot's colour, weighted by its alpha, is added to what is there. Sums do not depend on
    // order, so the particles need no sorting.
    gl_.blendFunc(GL_SRC_ALPHA, GL_ONE);
    // Particles are still tested against the meshes' depth but write none, or a near dot would cut
    // out those behind it.
    gl_.depthMask(GL_FALSE);
    particleProgram_.use();
    particleProgram_.set(particleViewProjection_, view.viewProjection);
    particleBatch_.draw(particleVertices_);
    // The mask also governs clearing the depth buffer, so leaving it off would spoil the next
    // frame.
    gl_.depthMask(GL_TRUE);
    gl_.disable(GL_BLEND);
}

} // namespace sky
