/*
 * Checks where the program keeps its data and how that directory is made. The default comes from
 * two environment variables, which belong to the whole process; the fixture notes their values
 * when it is built and puts them back after each test. The other tests give a path of their own
 * and look at the directory, the log and the preference file under it.
 */
#include "platform/store/DataDirectory.h"

#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace sky {
namespace {

// An unset variable gives nullopt and an empty one an empty text, so that either can be put back
// as it was. The text is copied, since a later setenv may change what getenv pointed to.
std::optional<std::string> environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

void setEnvironment(const char* name, const std::optional<std::string>& value) {
    if (value)
        ::setenv(name, value->c_str(), 1);
    else
        ::unsetenv(name);
}

class DataDirectoryTest : public ::testing::Test {
  protected:
    void SetUp() override { log().clear(); }
    void TearDown() override {
        setEnvironment("XDG_DATA_HOME", savedDataHome_);
        setEnvironment("HOME", savedHome_);
    }

    fixtures::TempDirectory dir_;

  private:
    // Read while the fixture is built, before the test body changes the variables.
    std::optional<std::string> savedDataHome_ = environmentValue("XDG_DATA_HOME");
    std::optional<std::string> savedHome_ = environmentValue("HOME");
};

TEST_F(DataDirectoryTest, DefaultFollowsTheEnvironment) {
    struct Case {
        std::optional<std::string> dataHome;
        std::optional<std::string> home;
        std::filesystem::path expected;
    };
    // XDG_DATA_HOME counts only as an absolute path: unset, empty or relative, it gives way to
    // .local/share under HOME. With HOME unset or empty as well, a directory under the current one
    // is used.
    const Case cases[] = {
        {"/data/home", "/home/pilot", "/data/home/skybrawl"},
        {std::nullopt, "/home/pilot", "/home/pilot/.local/share/skybrawl"},
        {"", "/home/pilot", "/home/pilot/.local/share/skybrawl"},
        {"relative/data", "/home/pilot", "/home/pilot/.local/share/skybrawl"},
        {std::nullopt, std::nullopt, "./skybrawl-data"},
        {"", "", "./skybrawl-data"},
    };
    for (const Case& c : cases) {
        setEnvironment("XDG_DATA_HOME", c.dataHome);
        setEnvironment("HOME", c.home);
        EXPECT_EQ(DataDirectory::defaultPath(), c.expected);
        EXPECT_EQ(DataDirectory().path(), c.expected);
    }
}

TEST_F(DataDirectoryTest, OverrideReplacesTheDefault) {
    const DataDirectory directory("/srv/skybrawl-test");
    EXPECT_EQ(directory.path(), "/srv/skybrawl-test");
    EXPECT_EQ(directory.prefStoreFile(), "/srv/skybrawl-test/prefs.sqlite");
}

TEST_F(DataDirectoryTest, EnsureCreatesMissingParentsAndCanRepeat) {
    const DataDirectory directory(dir_.path() / "a" / "b" / "skybrawl");
    ASSERT_TRUE(directory.ensure());
    // The second call finds the directory already there, which counts as success and logs nothing.
    ASSERT_TRUE(directory.ensure());
    EXPECT_TRUE(std::filesystem::is_directory(directory.path()));
    EXPECT_NE(PrefStore::open(directory.prefStoreFile()), nullptr);
    EXPECT_TRUE(log().lines().empty());
}

TEST_F(DataDirectoryTest, EnsureFailsWhenAFileIsInTheWay) {
    const std::filesystem::path regularFile = dir_.path() / "plain";
    std::ofstream(regularFile) << "plain";
    // One path is itself a plain file; the other would need that file as its parent directory.
    for (const auto& path : {regularFile, regularFile / "skybrawl"}) {
        log().clear();
        EXPECT_FALSE(DataDirectory(path).ensure()) << path;
        ASSERT_EQ(log().lines().size(), 1u);
        EXPECT_TRUE(log().lines().front().text.starts_with("DataDirectory: cannot create " + path.string()));
    }
}

} // namespace
} // namespace sky
