#pragma once

#include "platform/render/MeshRenderer.h"
#include "platform/window/GlMesh.h"
#include "platform/window/GlProgram.h"
#include "platform/window/ParticleBatch.h"

#include <glm/glm.hpp>

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace sky {

class Camera;
class Engine;
class Light;
class ParticleSystem;
class SceneObject;
class TextureCache;
struct Shape;

/// Draws the 3D view from the main camera (ViewPose) with depth and back-face culling: every
/// enabled MeshRenderer of an active object as its shape in its material, lit by the scene's
/// Light at its corners, skipped when it lies wholly outside the view, nearest first so that
/// hidden surfaces cost no shading; then the particles of every particle system as soft
/// camera-facing dots, added onto what lies behind them. In the debug view every collider is
/// drawn over that as a wire frame in its object's tag colour.
class SceneRenderer {
  public:
    static constexpr float kDefaultFieldOfView = 60.f;
    /// The sky of a scene whose camera sets none.
    static constexpr glm::vec4 kDefaultSky{0.1f, 0.12f, 0.16f, 1.f};

    SceneRenderer(const GlFunctions& gl, TextureCache& textures);

    void draw(const Engine& engine, glm::ivec2 pixels, bool showColliders);
    /// The sky behind everything: the main camera's background colour, or the default.
    [[nodiscard]] static glm::vec4 skyColour(const Engine& engine);
    /// The colour of a collider's object: the player's blue, the enemies' red, grey for the rest.
    [[nodiscard]] static glm::vec4 colourForTag(std::string_view tag);
    /// How many meshes the last frame drew, and how many it skipped as out of view.
    [[nodiscard]] int meshesDrawn() const { return drawn_; }
    [[nodiscard]] int meshesCulled() const { return culled_; }

  private:
    /// A model program and its uniforms: faceted colours each face in one colour, textured
    /// samples the material's picture.
    struct ModelProgram {
        ModelProgram(const GlFunctions& gl, bool faceted, bool textured);
        GlProgram program;
        GLint model, normalMatrix, viewProjection, colour, lit, lightDirection, lightColour, ambient, picture;
    };
    /// A mesh that is in view this frame, with its place and its distance ahead of the camera.
    /// One shape to draw: a mesh renderer's, or one bone's of a skinned body.
    struct Piece {
        const Transform* placement;
        MeshShape shape;
        const Material* material;
    };
    struct Visible {
        Piece piece;
        glm::mat4 model;
        float depth;
        bool textured;
        std::size_t program; // kSmooth, kFaceted or kTextured
        bool background;
    };
    static constexpr std::size_t kSmooth = 0, kFaceted = 1, kTextured = 2;
    struct View {
        glm::mat4 viewProjection{1.f};
        std::array<glm::vec4, 6> planes{};
        glm::vec3 right{1.f, 0.f, 0.f};
        glm::vec3 up{0.f, 1.f, 0.f};
        glm::vec3 eye{0.f};
        glm::vec3 forward{0.f, 0.f, 1.f};
    };
    struct Found {
        std::vector<Piece> meshes;
        std::vector<const ParticleSystem*> particles;
        const Light* light = nullptr;
    };

    [[nodiscard]] static View viewOf(const Engine& engine, glm::ivec2 pixels);
    void collect(const SceneObject& object, Found& found) const;
    [[nodiscard]] bool inView(const View& view, const glm::mat4& model, MeshShape shape) const;
    void gatherVisible(const View& view);
    void drawVisible(const View& view);
    void use(ModelProgram& program, const View& view);
    void drawMesh(const ModelProgram& program, const Visible& mesh);
    void drawColliders(const SceneObject& object);
    void drawParticles(const View& view, const std::vector<const ParticleSystem*>& systems);

    const GlFunctions& gl_;
    TextureCache& textures_;
    std::array<ModelProgram, 3> programs_;
    GlProgram particleProgram_;
    std::array<std::unique_ptr<GlMesh>, 7> shapes_;
    GlMesh sphere_; // the colliders' sphere, of radius 1
    ParticleBatch particleBatch_;
    std::vector<ParticleVertex> particleVertices_;
    Found found_;
    std::vector<Visible> visible_;
    GLint particleViewProjection_;
    int drawn_ = 0;
    int culled_ = 0;
};

} // namespace sky
