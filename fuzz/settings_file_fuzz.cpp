// A settings file (--settings, data/settings.json): read or refused with a reason, and a
// refused file changes no setting.
#include "FuzzScratch.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/runtime/SettingsFile.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using sky::fuzz::FuzzScratch;
    sky::log().clear();
    FuzzScratch::write("settings.json", data, size);
    sky::Settings settings;
    settings.set("random.seed", "7");
    std::string error;
    if (sky::readSettingsFile(FuzzScratch::path() / "settings.json", settings, error)) return 0;
    if (error.empty() || settings.all().size() != 1 || settings.get("random.seed") != "7") std::abort();
    return 0;
}
