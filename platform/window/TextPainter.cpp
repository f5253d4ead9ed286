/*
 * Renders UTF-8 text to RGBA surfaces with SDL_ttf. paint asks font() for the face at the wanted
 * size, which opens it on first use and keeps it until destruction. The first failure sets
 * unavailable_, and from then on requests at any size get nothing, without another attempt or log
 * line.
 */
#include "platform/window/TextPainter.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace sky {

namespace {
// The deleter is a function pointer, so even an empty Surface has to name one; it is not called
// for null.
TextPainter::Surface none() {
    return {nullptr, SDL_FreeSurface};
}
} // namespace

TextPainter::TextPainter(std::string fontFile) : fontFile_(std::move(fontFile)) {
    started_ = TTF_Init() == 0;
    if (!started_) {
        log().error(std::string("The text renderer could not start (") + TTF_GetError() +
                    "); text is not drawn");
        unavailable_ = true;
    }
}

// The fonts must be closed while the library is still running, hence before TTF_Quit.
TextPainter::~TextPainter() {
    for (auto& [size, font] : fonts_)
        TTF_CloseFont(font);
    if (started_) TTF_Quit();
}

TTF_Font* TextPainter::font(int pixelSize) {
    if (unavailable_) return nullptr;
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
    TTF_Font* opened = TTF_OpenFont(fontFile_.c_str(), pixelSize);
    if (!opened) {
        log().error("The interface font " + fontFile_ + " could not be opened (" + TTF_GetError() +
                    "); text is not drawn");
        unavailable_ = true;
        return nullptr;
    }
    fonts_.emplace(pixelSize, opened);
    return opened;
}

namespace {
int wrappedAlign(TextAlignment::Horizontal lines) {
    switch (lines) {
    case TextAlignment::Horizontal::Left:
        return TTF_WRAPPED_ALIGN_LEFT;
    case TextAlignment::Horizontal::Right:
        return TTF_WRAPPED_ALIGN_RIGHT;
    case TextAlignment::Horizontal::Centre:
        return TTF_WRAPPED_ALIGN_CENTER;
    }
    // Reached by a value that none of the cases names.
    return TTF_WRAPPED_ALIGN_CENTER;
}
} // namespace

TextPainter::Surface TextPainter::paint(const std::string& text, int pixelSize, int wrapWidth,
                                        TextAlignment::Horizontal lines) {
    if (text.empty()) return none();
    TTF_Font* f = font(pixelSize);
    if (!f) return none();
    // The alignment stays with the font, which is shared by all texts of this size, so it is set
    // before each rendering.
    TTF_SetFontWrappedAlign(f, wrappedAlign(lines));
    const SDL_Color white{255, 255, 255, 255};
    // A wrap length of 0 breaks lines at line breaks only.
    Surface painted{
        TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, static_cast<Uint32>(std::max(wrapWidth, 0))),
        SDL_FreeSurface};
    if (!painted) return none();
    // The conversion makes a new surface, and painted frees the first one on return. If it fails,
    // the result is null like the other failures.
    return {SDL_ConvertSurfaceFormat(painted.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface};
}

} // namespace sky
