/*
 * Describes a text widget's settings as named fields, with a codec that turns an alignment's name
 * into its value.
 */
#include "platform/ui/Text.h"

#include "platform/data/ComponentDescription.h"

namespace sky {

/// An alignment in scene data is its name: "UpperLeft", "MiddleCenter", "LowerRight", ...
template <> struct FieldCodec<TextAlignment> {
    static void read(const nlohmann::json& j, LoadContext& c, TextAlignment& out) {
        const auto named = j.is_string() ? TextAlignment::named(j.get<std::string>()) : std::nullopt;
        // A value that is not a string and a name that is not known both end here; the dereference
        // below relies on wrongShape not returning.
        if (!named) wrongShape(c, "an alignment such as \"UpperLeft\", \"MiddleCenter\" or \"LowerRight\"");
        out = *named;
    }
};

void Text::describe(ComponentDescription<Text>& d) {
    d.field("text", &Text::text).field("fontSize", &Text::fontSize).field("color", &Text::color);
    d.field("alignment", &Text::alignment).field("blocksPointer", &Text::blocksPointer);
}

} // namespace sky
