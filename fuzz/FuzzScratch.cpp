/*
 * Keeps one scratch directory per process. The first call to path() creates it, later calls return
 * the same one, and write() puts files beneath it, making parent folders as needed. Static
 * destruction removes it at normal exit; an abort skips that.
 */
#include "FuzzScratch.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

#include <stdlib.h>

namespace sky::fuzz {

namespace {

struct Directory {
    Directory() {
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string name = (base / "skybrawl-fuzz-XXXXXX").string();
        // mkdtemp replaces the trailing XXXXXX inside name itself, so path is taken from name only
        // after it succeeds.
        if (!::mkdtemp(name.data())) throw std::runtime_error("cannot make a scratch directory");
        path = name;
    }
    ~Directory() {
        // Taking the error code keeps remove_all from throwing out of a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

} // namespace

const std::filesystem::path& FuzzScratch::path() {
    static const Directory directory;
    return directory.path;
}

void FuzzScratch::write(const std::filesystem::path& relative, const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = path() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) std::abort();
}

} // namespace sky::fuzz
