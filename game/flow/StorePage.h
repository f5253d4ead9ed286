#pragma once

#include <string>
#include <string_view>

namespace sky {

class Engine;
class Settings;

/// The address of a page of the app store: the "store.address" setting, the page's path and
/// the query key "id" holding the identifier, percent-encoded.
[[nodiscard]] std::string storePageAddress(const Settings& settings, std::string_view path,
                                           std::string_view identifier);

/// Opens a store page whose identifier is the named setting ("package.id", "developer.id"),
/// through the engine's web page opener; nothing happens when the host provides none.
void openStorePage(const Engine& engine, std::string_view path, std::string_view identifierSetting);

} // namespace sky
