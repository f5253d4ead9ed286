#pragma once

#include "ads/AdConfigTarget.h"

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sky {

/// A parsed remote ad configuration: an XML document whose root's "IDs" children each give
/// the promoted games, the placements' plans and the ad identifiers. Names are matched
/// exactly, in no XML namespace.
class AdConfigDocument {
  public:
    /// None when the text is not one well-formed XML document; `error` then says why.
    [[nodiscard]] static std::shared_ptr<const AdConfigDocument> parse(std::string_view text,
                                                                       std::string& error);

    /// Applies every "IDs" child of the root, in document order. Each has two groups: the
    /// promoted games, then the plans and identifiers; a missing attribute or a refused step
    /// ends its group there, and what came before stays applied. The identifiers gather in
    /// `ids`, which the entries share: a later entry overwrites only the slots it reaches.
    void apply(AdConfigTarget& target, AdIdentifierArray& ids) const;

    /// The value split at every comma, nothing trimmed, empty items kept ("" is one item).
    [[nodiscard]] static std::vector<std::string> splitList(std::string_view value);

  private:
    pugi::xml_document document_;
};

} // namespace sky
