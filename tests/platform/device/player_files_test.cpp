/** @file player_files_test.cpp The desktop's download folder, as xdg-user-dirs names it. */
#include "platform/device/player_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "support/temp_folder.h"

namespace quill::device {
namespace {

namespace fs = std::filesystem;

/** HOME and XDG_CONFIG_HOME set for one test, and put back after it. */
class DownloadFolderTest : public ::testing::Test {
  protected:
    // Saves only the variables that are set, so one that was unset before the test has no entry in
    // saved_ and stays unset afterwards.
    void SetUp() override {
        // The values are copied into strings before any setenv, because the pointer getenv returns
        // may not outlive a change to the environment.
        for (const char* name : {"HOME", "XDG_CONFIG_HOME"})
            if (const char* v = std::getenv(name)) saved_.emplace_back(name, v);
        home_ = test::UniqueTempFolder("quill-home");
        // A fatal failure here leaves SetUp before HOME is pointed at an empty path.
        ASSERT_FALSE(home_.empty());
        ::setenv("HOME", home_.c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
    }
    // Both variables are unset first, since saved_ can only put values back, not say that one was
    // absent.
    void TearDown() override {
        ::unsetenv("HOME");
        ::unsetenv("XDG_CONFIG_HOME");
        for (const auto& [name, value] : saved_) ::setenv(name.c_str(), value.c_str(), 1);
        fs::remove_all(home_);
    }
    // The unnamed stream closes at the end of its statement, so the lines are on disk before the
    // next look-up reads them. Each call replaces the whole file.
    void WriteDirs(const fs::path& config, const std::string& lines) {
        fs::create_directories(config);
        std::ofstream(config / "user-dirs.dirs") << lines;
    }

    fs::path home_;
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(DownloadFolderTest, IsTheFolderUserDirsNamesWhenItExistsElseHome) {
    struct Case {
        const char* name;
        std::optional<std::string> dirs;  // user-dirs.dirs in ~/.config, or none
        const char* makeFolder;           // made under home before the look-up, or null
        std::string expected;             // under home; "" for home itself
    };
    const Case cases[] = {
        {"no user-dirs.dirs", std::nullopt, nullptr, ""},
        {"under home", "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n", "Downloads", "Downloads"},
        {"among the others",
         "# comment\nXDG_MUSIC_DIR=\"$HOME/Music\"\nXDG_DOWNLOAD_DIR=\"$HOME/Загрузки\"\n", "Загрузки",
         "Загрузки"},
        {"named but missing", "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n", nullptr, ""},
        {"home itself", "XDG_DOWNLOAD_DIR=\"$HOME/\"\n", nullptr, ""},
        {"a relative path is not a folder", "XDG_DOWNLOAD_DIR=\"Downloads\"\n", "Downloads", ""},
        {"no download line", "XDG_MUSIC_DIR=\"$HOME/Music\"\n", "Music", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Home is emptied for each case: the Downloads folder made for "under home" would
        // otherwise still exist in "named but missing", which expects home.
        fs::remove_all(home_);
        fs::create_directories(home_);
        if (c.dirs) WriteDirs(home_ / ".config", *c.dirs);
        if (c.makeFolder) fs::create_directories(home_ / c.makeFolder);
        // Home is compared on its own because home_ / "" ends in a slash and is a different path
        // to operator==.
        EXPECT_EQ(DownloadFolder(), c.expected.empty() ? home_ : home_ / c.expected);
    }
}

TEST_F(DownloadFolderTest, FollowsXdgConfigHomeAndAbsolutePaths) {
    const fs::path elsewhere = home_ / "elsewhere";
    fs::create_directories(elsewhere);
    // This folder is "config", not ".config", so the file is found only through XDG_CONFIG_HOME
    // while HOME still points at home_.
    WriteDirs(home_ / "config", "XDG_DOWNLOAD_DIR=\"" + elsewhere.string() + "\"\n");
    ::setenv("XDG_CONFIG_HOME", (home_ / "config").c_str(), 1);
    EXPECT_EQ(DownloadFolder(), elsewhere);
}

TEST_F(DownloadFolderTest, AnExportHandedToThePlayerIsWrittenWholeThereAndNeverThroughALink) {
    const HandedFile handed = HandFileToPlayer("export.json", "{\"a\": 1}");
    ASSERT_TRUE(handed.ok) << handed.error;
    EXPECT_FALSE(handed.downloaded);
    // The fresh home has no user-dirs.dirs, so the download folder falls back to home itself.
    EXPECT_EQ(handed.where, (home_ / "export.json").string());
    std::ifstream in(home_ / "export.json");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "{\"a\": 1}");

    // The link dangles on purpose: a write that followed it would create "target", which the last
    // check would see.
    fs::create_symlink(home_ / "target", home_ / "link.json");
    const HandedFile refused = HandFileToPlayer("link.json", "x");
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.error.find("link"), std::string::npos) << refused.error;
    EXPECT_FALSE(fs::exists(home_ / "target"));
}

}  // namespace
}  // namespace quill::device
