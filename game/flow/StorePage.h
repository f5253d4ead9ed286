#pragma once

#include <string>
#include <string_view>

namespace sky {

class Settings;

/// The address of a page of the app store: the "store.address" setting, the page's path and
/// the query key "id" holding the identifier, percent-encoded.
[[nodiscard]] std::string storePageAddress(const Settings& settings, std::string_view path,
                                           std::string_view identifier);

} // namespace sky
