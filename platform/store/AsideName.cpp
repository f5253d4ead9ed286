#include "platform/store/AsideName.h"

#include <string>
#include <system_error>

namespace sky {
namespace {

// Far more damaged files than any player keeps; it bounds the search where no name can be told free.
constexpr int kMostKeptAside = 1000;

// A dangling link or a name that cannot be looked at counts as taken: nothing is ever written over.
bool isFree(const std::filesystem::path& name) {
    std::error_code error;
    return std::filesystem::symlink_status(name, error).type() == std::filesystem::file_type::not_found;
}

} // namespace

std::filesystem::path freeAsideName(const std::filesystem::path& file) {
    const std::string first = file.string() + ".damaged";
    if (isFree(first)) return first;
    for (int number = 2; number <= kMostKeptAside; ++number) {
        std::filesystem::path name = first + "-" + std::to_string(number);
        if (isFree(name)) return name;
    }
    return {};
}

} // namespace sky
