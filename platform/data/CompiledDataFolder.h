#pragma once

#include "platform/data/CompiledData.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sky {

class ComponentRegistry;

/// The compiled forms of a data folder's scenes and templates, written when the game is built
/// and read in place of the JSON, which stays what designers edit. Each file is named as its
/// JSON file with ".skyc" for ".json" ("scenes/Hall.skyc" for "scenes/Hall.json"), and holds the
/// JSON file's size and time of change and the component types of the build that wrote it: a
/// compiled file that does not match both is not used.
class CompiledDataFolder {
  public:
    CompiledDataFolder(std::filesystem::path folder, const ComponentRegistry& registry)
        : folder_(std::move(folder)), registry_(registry) {}

    /// The compiled form of the data file named by its place in the data folder; nullopt, with
    /// one log line saying why the JSON is read instead, when it is missing, stale, from another
    /// build or damaged.
    [[nodiscard]] std::optional<CompiledData> load(const std::string& name,
                                                   const std::filesystem::path& jsonFile) const;
    /// Writes the compiled form of the data file (through a temporary file, so a reader never
    /// finds half of one); false, with the reason in `error`, when it cannot.
    bool write(const std::string& name, const std::filesystem::path& jsonFile,
               const std::vector<CompiledObject>& objects, std::string& error) const;

  private:
    [[nodiscard]] std::filesystem::path fileFor(const std::string& name) const;
    /// What a compiled file of the JSON file must hold; nullopt when the JSON file is not there.
    [[nodiscard]] std::optional<CompiledDataStamp> stampFor(const std::filesystem::path& jsonFile) const;
    void fallBack(const std::string& name, const std::string& why) const;

    std::filesystem::path folder_;
    const ComponentRegistry& registry_;
    /// Worked out once, the first time a file is read.
    mutable std::optional<std::uint64_t> fingerprint_;
};

} // namespace sky
