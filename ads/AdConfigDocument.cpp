/*
 * Turns the text of a remote ad configuration into calls on an AdConfigTarget. parse() builds the
 * XML tree and refuses text that is not a single-rooted document; apply() then walks the root's
 * entries and sends on the promotion lists, the plans and, last, the identifiers. Two tables of
 * attribute names fix what is read and in which order. The identifier array belongs to the caller
 * and is carried from entry to entry.
 */
#include "ads/AdConfigDocument.h"

#include <cstring>

namespace sky {

namespace {

enum class PlanKind { Interstitial, Rewarded, Native };

// Ties an attribute to the target method and placement number that receive its list. onReward and
// onNative can share placement 3 because their kinds go to different methods.
struct PlanAttribute {
    const char* name;
    PlanKind kind;
    int placement;
};

// In the order they are read and applied.
constexpr PlanAttribute kPlanAttributes[] = {
    {"MainMenu", PlanKind::Interstitial, 0},  {"OnSuccess", PlanKind::Interstitial, 1},
    {"OnFailure", PlanKind::Interstitial, 2}, {"LoadingScene1", PlanKind::Interstitial, 4},
    {"onReward", PlanKind::Rewarded, 3},      {"onNative", PlanKind::Native, 3},
};

struct IdAttribute {
    const char* name;
    std::size_t slot;
};

// Slots 6 and 11 to 14 have no row, so they keep what the caller put there. Row order matters: an
// entry without UnityadsAppID has already overwritten slots 0 to 4, leaves 5 and 7 to 10 as they
// were, and never reaches identifiers().
constexpr IdAttribute kIdAttributes[] = {
    {"AdmobInterstitialAdUnitID", 0},
    {"AdmobRewardedVideoAdUnitID", 1},
    {"AdmobBannerAdUnitID", 2},
    {"AdmobNativeAdUnitID", 3},
    {"ApplovinID", 4},
    {"UnityadsAppID", 5},
    {"FacebookInterstitialUnitId", 7},
    {"FacebookRewardedUnitId", 8},
    {"FacebookNativeId", 9},
    {"FacebookBannerId", 10},
};

constexpr const char* kEntryName = "IDs";

// An unprefixed element is in the namespace that the nearest "xmlns" declaration around it
// names; none, or an empty one, leaves it in no namespace.
bool inDefaultNamespace(pugi::xml_node element) {
    // The innermost declaration decides, so xmlns="" on an entry undoes one on the root. The walk
    // ends at the document node, which is not an element.
    for (pugi::xml_node node = element; node.type() == pugi::node_element; node = node.parent())
        if (const pugi::xml_attribute declaration = node.attribute("xmlns"))
            return *declaration.value() != '\0';
    return false;
}

// pugixml reads some texts that are no XML document: none or several top-level elements,
// or text beside the root (which it keeps only when reading a fragment).
bool hasOneRoot(const pugi::xml_document& document) {
    int elements = 0;
    for (pugi::xml_node node : document.children()) {
        // Whitespace around the root makes no node under parse_default, so only real text is
        // refused below.
        if (node.type() == pugi::node_element) ++elements;
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) return false;
    }
    return elements == 1;
}

bool applyPlan(AdConfigTarget& target, PlanKind kind, const std::vector<std::string>& names, int placement) {
    switch (kind) {
    case PlanKind::Interstitial:
        return target.interstitialPlan(names, placement);
    case PlanKind::Rewarded:
        return target.rewardedPlan(names, placement);
    case PlanKind::Native:
        return target.nativePlan(names, placement);
    }
    // Reached only by a value outside the enumeration; it counts as a refusal.
    return false;
}

void applyPromotion(pugi::xml_node entry, AdConfigTarget& target) {
    const pugi::xml_attribute storeLink = entry.attribute("storeLink");
    const pugi::xml_attribute imgLinks = entry.attribute("imgLinks");
    // Both or neither: an attribute that is present but empty still passes, as a list of one empty
    // item.
    if (!storeLink || !imgLinks) return;
    (void)target.promoLinks(AdConfigDocument::splitList(storeLink.value()),
                            AdConfigDocument::splitList(imgLinks.value()));
}

void applyAds(pugi::xml_node entry, AdConfigTarget& target, AdIdentifierArray& ids) {
    for (const PlanAttribute& plan : kPlanAttributes) {
        const pugi::xml_attribute value = entry.attribute(plan.name);
        // The missing attribute is tested first, so the target is never handed a plan that was not
        // written. Without OnFailure, for instance, placements 0 and 1 are applied, and the later
        // plans and all identifiers of this entry are skipped.
        if (!value ||
            !applyPlan(target, plan.kind, AdConfigDocument::splitList(value.value()), plan.placement))
            return;
    }
    for (const IdAttribute& id : kIdAttributes) {
        const pugi::xml_attribute value = entry.attribute(id.name);
        if (!value) return;
        ids[id.slot] = value.value();
    }
    (void)target.identifiers(ids);
}

} // namespace

std::shared_ptr<const AdConfigDocument> AdConfigDocument::parse(std::string_view text, std::string& error) {
    auto parsed = std::make_shared<AdConfigDocument>();
    // parse_fragment keeps text at the top level, which hasOneRoot needs to see. load_buffer
    // copies its input, so `text` need not outlive the call.
    const pugi::xml_parse_result result =
        parsed->document_.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_fragment);
    if (!result) {
        error = std::string(result.description()) + " at offset " + std::to_string(result.offset);
        return nullptr;
    }
    if (!hasOneRoot(parsed->document_)) {
        error = "a document has exactly one root element and no text beside it";
        return nullptr;
    }
    return parsed;
}

void AdConfigDocument::apply(AdConfigTarget& target, AdIdentifierArray& ids) const {
    for (const pugi::xml_node entry : document_.document_element().children(kEntryName)) {
        if (inDefaultNamespace(entry)) continue;
        applyPromotion(entry, target);
        applyAds(entry, target, ids);
    }
}

std::vector<std::string> AdConfigDocument::splitList(std::string_view value) {
    std::vector<std::string> items;
    std::size_t begin = 0;
    while (true) {
        const std::size_t comma = value.find(',', begin);
        // "a,,b" gives "a" (comma at 1), "" (begin and comma both 2), then "b" up to the end.
        // After a trailing comma begin equals the size, which substr accepts, giving a last empty
        // item.
        items.emplace_back(
            value.substr(begin, comma == std::string_view::npos ? std::string_view::npos : comma - begin));
        if (comma == std::string_view::npos) return items;
        begin = comma + 1;
    }
}

} // namespace sky
