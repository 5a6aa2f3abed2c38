/** @file data_dir_test.cpp An installed copy finds the data installed with it, wherever its prefix is. */
#include "platform/device/data_dir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace quill::device {
namespace {

namespace fs = std::filesystem;

// Lays out a staged install and a bare build folder under the temp directory, then checks that the
// data folder is found relative to the program's own folder, and that a folder named in the
// environment is taken instead.
class DataDirTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test runs going on at the same time out of each other's folders.
        root_ = fs::temp_directory_path() / ("quill_data_dir_" + std::to_string(getpid()));
        fs::create_directories(root_ / "staged" / "usr" / "bin");
        fs::create_directories(root_ / "staged" / "usr" / "share" / "quillmore");
        fs::create_directories(root_ / "build");
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

TEST_F(DataDirTest, ProgramUnderAnyPrefixFindsTheDataInstalledBesideIt) {
    const auto found = InstalledDataDir(root_ / "staged" / "usr" / "bin" / "quillmore", "../share/quillmore");
    ASSERT_TRUE(found.has_value());
    // Paths compare by their text, so the result must come back with the ".." already resolved.
    EXPECT_EQ(*found, root_ / "staged" / "usr" / "share" / "quillmore");
}

TEST_F(DataDirTest, ProgramInABuildTreeHasNoInstalledData) {
    EXPECT_FALSE(InstalledDataDir(root_ / "build" / "quillmore", "../share/quillmore").has_value());
}

TEST_F(DataDirTest, FolderGivenByTheEnvironmentWins) {
    // Removed again below, or later tests in this process would see it.
    setenv("QUILLMORE_DATA", (root_ / "build").c_str(), 1);
    EXPECT_EQ(DataDir(), root_ / "build");
    unsetenv("QUILLMORE_DATA");
}

}  // namespace
}  // namespace quill::device
