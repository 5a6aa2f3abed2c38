/** @file save_folder_lock.h One save folder, one running game: a lock held for the whole session. */
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace quill::store {

inline constexpr const char* kLockFileName = "quillmore.lock";

/**
 * An exclusive lock on the save folder (an advisory lock on the folder itself, which no one
 * removes while the game holds it open; quillmore.lock in it only names the holder), released
 * when the game ends, however it ends. A second copy of the game on the same folder cannot take it.
 */
class SaveFolderLock {
  public:
    /**
     * Takes the lock, or returns nothing and says why when another copy holds it. Where the folder
     * cannot be opened at all, the session runs unlocked.
     */
    static std::unique_ptr<SaveFolderLock> Acquire(const std::filesystem::path& dir, std::string& error);
    ~SaveFolderLock();

    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;

  private:
    explicit SaveFolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace quill::store
