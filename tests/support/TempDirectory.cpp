/*
 * Creates a uniquely named directory with mkdtemp and deletes its whole tree on destruction.
 */
#include "tests/support/TempDirectory.h"

#include <stdexcept>
#include <string>
#include <system_error>

#include <stdlib.h>

namespace sky::fixtures {

TempDirectory::TempDirectory() {
    std::string name = (std::filesystem::temp_directory_path() / "skybrawl-test-XXXXXX").string();
    // mkdtemp replaces the X's in name itself, so path_ can be set only afterwards.
    if (::mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot create a temporary directory");
    path_ = name;
}

TempDirectory::~TempDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace sky::fixtures
