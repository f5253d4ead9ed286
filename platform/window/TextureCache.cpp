/*
 * Keeps GL textures for pictures and painted texts so that they are not uploaded again while in
 * use. A lookup stamps its entry with the current frame, and endFrame advances the count and
 * deletes entries that have gone unused too long. Its methods make GL calls, the destructor's
 * included, so the context must still be current when the cache is destroyed.
 */
#include "platform/window/TextureCache.h"

#include <array>

namespace sky {

TextureCache::TextureCache(const GlFunctions& gl, TextPainter& painter) : gl_(gl), painter_(painter) {
    const std::array<std::uint8_t, 4> white{255, 255, 255, 255};
    white_ = upload({1, 1}, white.data(), 1, GL_NEAREST);
}

TextureCache::~TextureCache() {
    for (auto& [key, entry] : pictures_)
        gl_.deleteTextures(1, &entry.texture.id);
    for (auto& [key, entry] : texts_)
        gl_.deleteTextures(1, &entry.texture.id);
    gl_.deleteTextures(1, &white_);
}

// Leaves the new texture bound. rowPixels is the length of a source row, which may exceed the
// width when rows are padded.
GLuint TextureCache::upload(glm::ivec2 size, const void* rgba, int rowPixels, GLint filter) {
    GLuint id = 0;
    gl_.genTextures(1, &id);
    gl_.bindTexture(GL_TEXTURE_2D, id);
    gl_.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gl_.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    gl_.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl_.pixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_.pixelStorei(GL_UNPACK_ROW_LENGTH, rowPixels);
    gl_.texImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // This setting outlasts the call and would skew later uploads that expect tightly packed rows.
    gl_.pixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    return id;
}

TextureCache::Texture TextureCache::picture(const std::shared_ptr<const Picture>& picture) {
    if (auto it = pictures_.find(picture.get()); it != pictures_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    const glm::ivec2 size{picture->width, picture->height};
    const Picture::Pixels& pixels = picture->pixels();
    // Four bytes a pixel, so 2 by 3 needs at least 24. The product is taken in size_t, where large
    // sizes do not overflow an int.
    const bool whole = size.x > 0 && size.y > 0 && pixels.size() >= std::size_t(size.x) * size.y * 4;
    // A picture without pixels (undecodable, or a missing file's stand-in) gets no texture rather
    // than reading past its buffer: its drawer shows it in a plain colour.
    const Texture texture{whole ? upload(size, pixels.data(), size.x, GL_LINEAR) : 0, size};
    // Stored even without a texture, so a picture that has no pixels is not examined again on each
    // lookup. The key is the address: equal pictures in two objects get two textures.
    pictures_.emplace(picture.get(), Entry{texture, frame_, picture});
    return texture;
}

TextureCache::Texture TextureCache::text(std::string_view text, int pixelSize, int wrapWidth,
                                         TextAlignment::Horizontal lines) {
    // The view key spares building a string for each lookup; the text is copied only when it is
    // missing.
    if (auto it = texts_.find(TextKeyView{text, pixelSize, wrapWidth, lines}); it != texts_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    TextKey key{std::string(text), pixelSize, wrapWidth, lines};
    Texture texture;
    if (auto painted = painter_.paint(key.text, pixelSize, wrapWidth, lines)) {
        texture.size = {painted->w, painted->h};
        // The pitch is in bytes: 416 means rows of 104 pixels, even if the text is only 100 wide.
        texture.id = upload(texture.size, painted->pixels, painted->pitch / 4, GL_NEAREST);
    }
    // A text that could not be painted is kept too, with no texture, so it is not tried again
    // until the entry is forgotten.
    texts_.emplace(std::move(key), Entry{texture, frame_, nullptr});
    return texture;
}

template <class Map> void TextureCache::forgetUnused(Map& entries) {
    for (auto it = entries.begin(); it != entries.end();) {
        // An entry last used in frame 10 goes once the count reaches 10 + kKeepFrames.
        if (frame_ - it->second.lastUsed < kKeepFrames) {
            ++it;
            continue;
        }
        gl_.deleteTextures(1, &it->second.texture.id); // id 0 is ignored
        // Erasing invalidates the iterator, so the loop goes on from the one returned.
        it = entries.erase(it);
    }
}

void TextureCache::endFrame() {
    ++frame_;
    forgetUnused(pictures_);
    forgetUnused(texts_);
}

} // namespace sky
