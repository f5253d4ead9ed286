/*
 * Builds a store page's address from the settings and the caller's path and identifier, and hands
 * it to the host's web page opener.
 */
#include "game/flow/StorePage.h"

#include "platform/core/Engine.h"
#include "platform/core/Settings.h"
#include "platform/net/WebPageOpener.h"

#include <cctype>
#include <cstdio>

namespace sky {

namespace {
// Works byte by byte: a space becomes %20, a two-byte UTF-8 letter becomes two escapes.
std::string percentEncoded(std::string_view text) {
    std::string out;
    for (const char c : text) {
        // Without the cast, a negative char would be undefined for isalnum and print as more than
        // two hex digits.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += c;
            continue;
        }
        char escaped[4];
        std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
        out += escaped;
    }
    return out;
}
} // namespace

std::string storePageAddress(const Settings& settings, std::string_view path, std::string_view identifier) {
    return settings.get("store.address") + std::string(path) + "?id=" + percentEncoded(identifier);
}

void openStorePage(const Engine& engine, std::string_view path, std::string_view identifierSetting) {
    const Settings* settings = engine.service<Settings>();
    const WebPageOpener* opener = engine.service<WebPageOpener>();
    if (!settings || !opener) return;
    opener->open(storePageAddress(*settings, path, settings->get(identifierSetting)));
}

} // namespace sky
