/*
 * Builds one ad network's behaviour by starting from the defaults and overwriting each field whose
 * setting is present and readable. An absent setting is silently skipped; an unreadable one adds a
 * line to the problems list and reading goes on, so one pass reports every bad value.
 */
#include "platform/sdk/AdBehaviour.h"

#include "platform/core/NumberText.h"
#include "platform/core/Settings.h"

#include <cmath>

namespace sky {

namespace {

// Holds references to the settings and the problems list, so it must not outlive the call that
// makes it. The const methods can still append problems, since they do so through the reference.
struct Reader {
    const Settings& settings;
    std::string prefix;
    std::vector<std::string>& problems;

    [[nodiscard]] const std::string* text(const char* key) const {
        const auto& all = settings.all();
        const auto found = all.find(prefix + key);
        return found == all.end() ? nullptr : &found->second;
    }
    void complain(const char* key, const std::string& value, const char* wanted) const {
        problems.push_back("setting " + prefix + key + " = \"" + value + "\" is not " + wanted);
    }

    void flag(const char* key, bool& into) const {
        const std::string* value = text(key);
        if (!value) return;
        // The match is exact: "True" or "1" is a problem and leaves the field as it was.
        if (*value == "true")
            into = true;
        else if (*value == "false")
            into = false;
        else
            complain(key, *value, "true or false");
    }
    void seconds(const char* key, double& into) const {
        const std::string* value = text(key);
        if (!value) return;
        const auto number = parseNumberText<double>(*value);
        // Zero is accepted; negative, infinite and NaN values are refused.
        if (number && std::isfinite(*number) && *number >= 0)
            into = *number;
        else
            complain(key, *value, "a number of seconds");
    }
    void ending(const char* key, AdEnding& into) const {
        const std::string* value = text(key);
        if (!value) return;
        if (*value == "finished")
            into = AdEnding::Finished;
        else if (*value == "skipped")
            into = AdEnding::Skipped;
        else if (*value == "failed")
            into = AdEnding::Failed;
        else
            complain(key, *value, "finished, skipped or failed");
    }
};

} // namespace

AdBehaviour AdBehaviour::read(const Settings& settings, std::string_view network,
                              std::vector<std::string>& problems) {
    const Reader reader{settings, "sdk." + std::string(network) + ".", problems};
    AdBehaviour behaviour;
    reader.flag("fill", behaviour.fills);
    reader.seconds("load-seconds", behaviour.loadSeconds);
    // Any text is accepted as the failure message, so this key never adds a problem.
    if (const std::string* failure = reader.text("error")) behaviour.failure = *failure;
    reader.ending("ending", behaviour.ending);
    reader.flag("engagement", behaviour.engages);
    return behaviour;
}

} // namespace sky
