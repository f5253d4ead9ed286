/*
 * Implements the lookups that need a type's field and operation maps: calling an operation by
 * name, naming a field from its reader, and hashing the names.
 */
#include "platform/data/ComponentType.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace sky {

namespace {
// Names end with a zero byte, so that "ab" + "c" and "a" + "bc" differ.
void hashName(std::uint64_t& hash, std::string_view name) {
    constexpr std::uint64_t kPrime = 1099511628211ull;
    for (const char c : name)
        hash = (hash ^ static_cast<unsigned char>(c)) * kPrime;
    // XOR with a zero byte changes nothing, so the multiplication alone adds it.
    hash *= kPrime;
}
} // namespace

std::string_view ComponentType::fieldName(const FieldReader* reader) const {
    // Compares addresses, so the pointer must come from this type's fieldReader(); map nodes do
    // not move when other fields are added.
    for (const auto& [name, candidate] : fields_)
        if (&candidate == reader) return name;
    return {};
}

void ComponentType::fingerprint(std::uint64_t& hash) const {
    hashName(hash, name_);
    // Operation names stay out of the hash: adding an operation leaves the fingerprint as it was.
    for (const auto& [name, reader] : fields_)
        hashName(hash, name);
}

bool ComponentType::invoke(Component& component, std::string_view operation, const Argument& argument) const {
    auto it = operations_.find(operation);
    if (it == operations_.end()) {
        log().error("No operation '" + std::string(operation) + "' on component " + name_);
        return false;
    }
    if (it->second(component, argument)) return true;
    log().error("Operation " + name_ + "." + std::string(operation) + " on '" + component.object().name() +
                "' called with an argument it does not take");
    return false;
}

} // namespace sky
