/** @file save_folder_lock.cpp The save folder's lock: flock on quillmore.lock, with the holder's process id
 * inside. */
#include "platform/store/save_folder_lock.h"

#include <fcntl.h>
#include <spdlog/spdlog.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quill::store {

std::unique_ptr<SaveFolderLock> SaveFolderLock::Acquire(const std::filesystem::path& dir,
                                                        std::string& error) {
    const std::filesystem::path file = dir / kLockFileName;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);  // a read-only folder: lock what is there
    if (fd < 0) {
        spdlog::warn("Cannot make the lock file {} ({}); this session does not lock the save folder.",
                     file.string(), std::strerror(errno));
        return std::unique_ptr<SaveFolderLock>(new SaveFolderLock(-1));
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        char pid[32] = {};
        const ssize_t n = ::pread(fd, pid, sizeof pid - 1, 0);
        ::close(fd);
        if (why != EWOULDBLOCK) {
            spdlog::warn("Cannot lock {} ({}); this session does not lock the save folder.", file.string(),
                         std::strerror(why));
            return std::unique_ptr<SaveFolderLock>(new SaveFolderLock(-1));
        }
        std::string holder = n > 0 ? std::string(pid, static_cast<size_t>(n)) : std::string();
        holder.erase(holder.find_last_not_of(" \n") + 1);
        error = "Quillmore is already running with the saved game in " + dir.string() +
                (holder.empty() ? std::string() : " (process " + holder + ")") +
                ". Close that copy first; two copies on one save would overwrite each other's progress.";
        return nullptr;
    }
    // Whoever finds the folder locked can be told which process holds it.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
        // Only informative; the lock itself holds.
    }
    return std::unique_ptr<SaveFolderLock>(new SaveFolderLock(fd));
}

SaveFolderLock::~SaveFolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock; the file stays for the next run
}

}  // namespace quill::store
