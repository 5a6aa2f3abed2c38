/** @file save_folder_lock_test.cpp One save folder, one running game. */
#include "platform/store/save_folder_lock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace quill::store {
namespace {

namespace fs = std::filesystem;

TEST(SaveFolderLockTest, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    // mkdtemp replaces the six X characters in place, so the template has to be a writable string
    // rather than a literal.
    std::string templ = (fs::temp_directory_path() / "quill-lock-XXXXXX").string();
    const fs::path dir = mkdtemp(templ.data());
    std::string error;
    // The returned object is the lock: first has to stay alive through the second attempt, and
    // resetting it is what lets the last Acquire succeed.
    auto first = SaveFolderLock::Acquire(dir, error);
    ASSERT_TRUE(first) << error;
    auto second = SaveFolderLock::Acquire(dir, error);
    EXPECT_FALSE(second);
    EXPECT_NE(error.find("already running"), std::string::npos) << error;
    EXPECT_NE(error.find(std::to_string(::getpid())), std::string::npos) << error;
    first.reset();
    error.clear();
    EXPECT_TRUE(SaveFolderLock::Acquire(dir, error)) << error;
    fs::remove_all(dir);
}

// The lock is the folder's own: removing or replacing the file that names the holder lets no
// second copy in, and a link put there is never written through.
TEST(SaveFolderLockTest, TheLockHoldsWhateverBecomesOfTheLockFile) {
    std::string templ = (fs::temp_directory_path() / "quill-lock-XXXXXX").string();
    const fs::path dir = mkdtemp(templ.data());
    const fs::path outside = dir.string() + "-outside";
    std::ofstream(outside) << "keep";
    std::string error;
    auto first = SaveFolderLock::Acquire(dir, error);
    ASSERT_TRUE(first) << error;
    fs::remove(dir / kLockFileName);
    EXPECT_FALSE(SaveFolderLock::Acquire(dir, error));
    fs::create_symlink(outside, dir / kLockFileName);
    EXPECT_FALSE(SaveFolderLock::Acquire(dir, error));
    first.reset();
    EXPECT_TRUE(SaveFolderLock::Acquire(dir, error)) << error;
    std::ifstream in(outside);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "keep");
    fs::remove_all(dir);
    fs::remove(outside);
}

}  // namespace
}  // namespace quill::store
