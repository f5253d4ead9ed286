/*
 * Checks a web address against a few schemes and hands it, as one argument, to the opener program.
 */
#include "platform/net/WebPageOpener.h"

#include "platform/core/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <vector>

extern char** environ;

namespace sky {

namespace {
bool startsWith(std::string_view text, std::string_view prefix) {
    return text.size() > prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char p, char t) { return std::tolower(static_cast<unsigned char>(t)) == p; });
}
} // namespace

bool WebPageOpener::isAllowed(std::string_view address) {
    const bool printable = std::all_of(address.begin(), address.end(), [](char c) {
        // Spaces, control characters and non-ASCII bytes are refused, so such characters must come
        // percent-encoded.
        return static_cast<unsigned char>(c) > 0x20 && static_cast<unsigned char>(c) < 0x7f;
    });
    return printable && (startsWith(address, "https://") || startsWith(address, "http://") ||
                         startsWith(address, "market://"));
}

bool WebPageOpener::open(std::string_view address) const {
    if (!isAllowed(address)) {
        log().warning("Web address refused: " + std::string(address));
        return false;
    }
    log().info("Opening web address: " + std::string(address));
    if (!launch_) return true;
    // The argument array takes non-const pointers, hence the writable copies, which live until the
    // call returns.
    std::string program = program_;
    std::string url(address);
    std::vector<char*> argv = {program.data(), url.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program_.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        log().error("Web address could not be opened: " + program_ + " did not start");
        return false;
    }
    // The opener hands the address to the browser and exits; reap it so no zombie stays.
    int status = 0;
    // This blocks until the opener exits; its status does not change the result.
    waitpid(child, &status, 0);
    return true;
}

} // namespace sky
