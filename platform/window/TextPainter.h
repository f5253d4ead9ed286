#pragma once

#include "platform/ui/TextAlignment.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>

namespace sky {

/// Paints lines of text with one TrueType font, opened at each pixel size as it is first
/// asked for. When the font cannot be opened this is logged once and nothing is painted.
class TextPainter {
  public:
    using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

    explicit TextPainter(std::string fontFile);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    /// The text in white on transparent, as 8-bit RGBA in byte order, wrapped at wrapWidth
    /// pixels (at line breaks only when 0), each line aligned left, centred or right. Null when
    /// there is nothing to paint or no font.
    [[nodiscard]] Surface paint(const std::string& text, int pixelSize, int wrapWidth,
                                TextAlignment::Horizontal lines = TextAlignment::Horizontal::Centre);

  private:
    [[nodiscard]] TTF_Font* font(int pixelSize);

    std::string fontFile_;
    bool started_ = false;
    bool unavailable_ = false;
    std::map<int, TTF_Font*> fonts_;
};

} // namespace sky
