/*
 * Parses an alignment's name in two steps, the vertical word and then the remainder, and turns
 * each axis into a fraction for placing the text.
 */
#include "platform/ui/TextAlignment.h"

namespace sky {

std::optional<TextAlignment> TextAlignment::named(std::string_view name) {
    TextAlignment alignment;
    if (name.starts_with("Upper")) {
        alignment.vertical = Vertical::Upper;
        name.remove_prefix(5);
    } else if (name.starts_with("Middle")) {
        alignment.vertical = Vertical::Middle;
        name.remove_prefix(6);
    } else if (name.starts_with("Lower")) {
        alignment.vertical = Vertical::Lower;
        name.remove_prefix(5);
    } else {
        return std::nullopt;
    }
    // The vertical word is gone by now, so "UpperLeft" is compared as "Left". The whole remainder
    // must match: "Upper" alone leaves an empty name and gives nullopt.
    if (name == "Left")
        alignment.horizontal = Horizontal::Left;
    else if (name == "Center")
        alignment.horizontal = Horizontal::Centre;
    else if (name == "Right")
        alignment.horizontal = Horizontal::Right;
    else
        return std::nullopt;
    return alignment;
}

float TextAlignment::leftShare() const {
    switch (horizontal) {
    case Horizontal::Left:
        return 0.f;
    case Horizontal::Centre:
        return 0.5f;
    case Horizontal::Right:
        return 1.f;
    }
    return 0.5f;
}

// Measured from below, so Upper is 1: with 40 pixels of free height, an upper text has all 40
// beneath it and a middle one 20.
float TextAlignment::bottomShare() const {
    switch (vertical) {
    case Vertical::Lower:
        return 0.f;
    case Vertical::Middle:
        return 0.5f;
    case Vertical::Upper:
        return 1.f;
    }
    return 0.5f;
}

} // namespace sky
