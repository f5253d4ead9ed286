/*
 * Keeps binary copies of JSON scene data and decides at load time whether a copy may stand in for
 * its JSON. Both directions work from a stamp of the registry's fingerprint and the JSON file's
 * size and time: write puts it at the head of the encoded objects, and load compares it with a
 * fresh one before decoding the rest. A refused copy yields nullopt, which leaves the caller to
 * read the JSON.
 */
#include "platform/data/CompiledDataFolder.h"

#include "platform/core/FileRead.h"
#include "platform/core/Log.h"
#include "platform/data/CompiledDataFormat.h"
#include "platform/data/ComponentRegistry.h"

#include <fstream>
#include <system_error>

namespace sky {

std::filesystem::path CompiledDataFolder::fileFor(const std::string& name) const {
    return (folder_ / name).replace_extension(".skyc");
}

// The error_code overloads turn a missing file into nullopt instead of an exception. The
// fingerprint is kept once worked out, so later changes to the registry do not reach the stamp.
std::optional<CompiledDataStamp> CompiledDataFolder::stampFor(const std::filesystem::path& jsonFile) const {
    std::error_code error;
    const auto bytes = std::filesystem::file_size(jsonFile, error);
    if (error) return std::nullopt;
    const auto modified = std::filesystem::last_write_time(jsonFile, error);
    if (error) return std::nullopt;
    if (!fingerprint_) fingerprint_ = registry_.fingerprint();
    return CompiledDataStamp{*fingerprint_, bytes, modified.time_since_epoch().count()};
}

void CompiledDataFolder::fallBack(const std::string& name, const std::string& why) const {
    log().info("Compiled data for " + name + " " + why + "; reading the JSON");
}

std::optional<CompiledData> CompiledDataFolder::load(const std::string& name,
                                                     const std::filesystem::path& jsonFile) const {
    const FileRead read = readWholeFile(fileFor(name));
    if (read.status == FileRead::Status::Missing) {
        fallBack(name, "is missing");
        return std::nullopt;
    }
    if (!read.ok()) {
        fallBack(name, "cannot be read (" + read.error + ")");
        return std::nullopt;
    }
    const auto stamp = stampFor(jsonFile);
    if (!stamp) return std::nullopt; // the JSON's own absence is reported as the JSON is read
    const auto made = CompiledDataFormat::readStamp(read.text());
    if (!made) {
        fallBack(name, "is from another build (another format)");
        return std::nullopt;
    }
    if (made->registry != stamp->registry) {
        fallBack(name, "is from another build");
        return std::nullopt;
    }
    // The registry parts are equal by now, so a difference lies in the JSON's size or time. The
    // test is equality, not age: putting back an older JSON also makes the copy stale.
    if (*made != *stamp) {
        fallBack(name, "is stale");
        return std::nullopt;
    }
    std::string error;
    auto data = CompiledDataFormat::decode(read.text(), registry_, error);
    if (!data) fallBack(name, "is damaged (" + error + ")");
    return data;
}

bool CompiledDataFolder::write(const std::string& name, const std::filesystem::path& jsonFile,
                               const std::vector<CompiledObject>& objects, std::string& error) const {
    const auto stamp = stampFor(jsonFile);
    if (!stamp) {
        error = jsonFile.string() + ": cannot be read";
        return false;
    }
    const auto file = fileFor(name);
    const auto temporary = std::filesystem::path(file).concat(".tmp");
    std::error_code failure;
    std::filesystem::create_directories(file.parent_path(), failure);
    const auto bytes = CompiledDataFormat::encode(*stamp, objects);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Flushing brings out write errors before the old file is replaced. A folder that could
        // not be created shows up here too, as a stream that failed to open. The end of the block
        // closes the file before the rename.
        if (!out.flush()) {
            error = temporary.string() + ": cannot be written";
            return false;
        }
    }
    std::filesystem::rename(temporary, file, failure);
    if (failure) error = file.string() + ": " + failure.message();
    return !failure;
}

} // namespace sky
