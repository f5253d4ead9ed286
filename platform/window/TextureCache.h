#pragma once

#include "platform/image/Picture.h"
#include "platform/window/GlFunctions.h"
#include "platform/window/TextPainter.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

namespace sky {

/// GL textures of the pictures and texts the interface shows, made on first use and kept
/// while they are in use. A texture not asked for in kKeepFrames frames is deleted, so a
/// counter that changes every frame does not pile up textures.
class TextureCache {
  public:
    static constexpr std::int64_t kKeepFrames = 120;

    struct Texture {
        GLuint id = 0; // 0 when there is nothing to show (an unpaintable text)
        glm::ivec2 size{0};
    };

    TextureCache(const GlFunctions& gl, TextPainter& painter);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    [[nodiscard]] Texture picture(const std::shared_ptr<const Picture>& picture);
    /// The text painted at the size and wrap width (0: no wrapping), its lines aligned so;
    /// id 0 when nothing shows.
    [[nodiscard]] Texture text(std::string_view text, int pixelSize, int wrapWidth,
                               TextAlignment::Horizontal lines = TextAlignment::Horizontal::Centre);
    /// A 1x1 white texture, for surfaces whose picture is unusable.
    [[nodiscard]] GLuint white() const { return white_; }
    /// Ends a frame of use: deletes what has not been used for kKeepFrames frames.
    void endFrame();
    [[nodiscard]] std::size_t size() const { return pictures_.size() + texts_.size(); }

  private:
    struct Entry {
        Texture texture;
        std::int64_t lastUsed = 0;
        // Keeps the picture alive, so that its address cannot be reused by another one.
        std::shared_ptr<const Picture> picture;
    };
    struct TextKey {
        std::string text;
        int pixelSize;
        int wrapWidth;
        TextAlignment::Horizontal lines;
    };
    using TextKeyView = std::tuple<std::string_view, int, int, TextAlignment::Horizontal>;
    /// Compares stored keys with views, so that a lookup copies no string.
    struct TextKeyLess {
        using is_transparent = void;
        static TextKeyView view(const TextKey& k) { return {k.text, k.pixelSize, k.wrapWidth, k.lines}; }
        static TextKeyView view(const TextKeyView& k) { return k; }
        bool operator()(const auto& a, const auto& b) const { return view(a) < view(b); }
    };

    /// filter: GL_LINEAR for pictures, which are drawn scaled; GL_NEAREST for texts, which are
    /// drawn at their own size on whole pixels, where it looks the same and costs less.
    [[nodiscard]] GLuint upload(glm::ivec2 size, const void* rgba, int rowPixels, GLint filter);
    template <class Map> void forgetUnused(Map& entries);

    const GlFunctions& gl_;
    TextPainter& painter_;
    GLuint white_ = 0;
    std::int64_t frame_ = 0;
    std::map<const Picture*, Entry> pictures_;
    std::map<TextKey, Entry, TextKeyLess> texts_;
};

} // namespace sky
