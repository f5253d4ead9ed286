#pragma once

#include <optional>
#include <string_view>

namespace sky {

/// Where a text sits in its rectangle: each line aligned left, centred or right, and the block
/// of lines at the top, the middle or the bottom.
struct TextAlignment {
    enum class Horizontal { Left, Centre, Right };
    enum class Vertical { Upper, Middle, Lower };

    Horizontal horizontal = Horizontal::Centre;
    Vertical vertical = Vertical::Middle;

    /// "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
    /// "LowerLeft", "LowerCenter" or "LowerRight"; nullopt for anything else.
    [[nodiscard]] static std::optional<TextAlignment> named(std::string_view name);
    /// The fraction of the free space left of (or below) the text: 0, 0.5 or 1.
    [[nodiscard]] float leftShare() const;
    [[nodiscard]] float bottomShare() const;

    friend bool operator==(const TextAlignment&, const TextAlignment&) = default;
};

} // namespace sky
