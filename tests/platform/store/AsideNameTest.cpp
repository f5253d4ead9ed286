#include "platform/store/AsideName.h"

#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace sky {
namespace {

// Whatever already lies at a name, a file or a link to nothing, keeps it: a kept file is never
// written over, and with every name taken there is none to give.
TEST(AsideNameTest, TheFirstNameThatNothingHoldsAndNoneOnceAllAreTaken) {
    fixtures::TempDirectory dir;
    const std::filesystem::path file = dir.path() / "LevelData.dat";
    const std::string first = file.string() + ".damaged";
    EXPECT_EQ(freeAsideName(file), first);
    std::filesystem::create_symlink(dir.path() / "gone", first);
    EXPECT_EQ(freeAsideName(file), first + "-2") << "a dangling link holds its name";
    std::ofstream(first + "-2") << "kept";
    EXPECT_EQ(freeAsideName(file), first + "-3");
    for (int number = 3; number <= 1000; ++number)
        std::ofstream(first + "-" + std::to_string(number)) << "kept";
    EXPECT_TRUE(freeAsideName(file).empty());
}

} // namespace
} // namespace sky
