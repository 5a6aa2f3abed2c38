/** @file save_folder_lock.cpp The save folder's lock: flock on the folder itself, the holder's process id in
 * quillmore.lock. */
#include "platform/store/save_folder_lock.h"

#include <fcntl.h>
#include <spdlog/spdlog.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quill::store {
namespace {

/** The file naming the holder, opened without following a link and only when it is a plain file. */
int OpenHolderFile(int dirFd, int flags) {
    const int fd = ::openat(dirFd, kLockFileName, flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

std::unique_ptr<SaveFolderLock> SaveFolderLock::Acquire(const std::filesystem::path& dir,
                                                        std::string& error) {
    // The folder itself is locked: it cannot be deleted from under the lock the way a lock file
    // can, and a read-only folder can be locked as well as any.
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        spdlog::warn("Cannot open the save folder {} to lock it ({}); this session does not lock it.",
                     dir.string(), std::strerror(errno));
        return std::unique_ptr<SaveFolderLock>(new SaveFolderLock(-1));
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        if (why != EWOULDBLOCK) {
            ::close(fd);
            spdlog::warn("Cannot lock the save folder {} ({}); this session does not lock it.", dir.string(),
                         std::strerror(why));
            return std::unique_ptr<SaveFolderLock>(new SaveFolderLock(-1));
        }
        std::string holder;
        if (const int pidFd = OpenHolderFile(fd, O_RDONLY); pidFd >= 0) {
            char pid[32] = {};
            const ssize_t n = ::pread(pidFd, pid, sizeof pid - 1, 0);
            if (n > 0) holder.assign(pid, static_cast<size_t>(n));
            ::close(pidFd);
        }
        ::close(fd);
        holder.erase(holder.find_last_not_of(" \n") + 1);
        if (holder.find_first_not_of("0123456789") != std::string::npos) holder.clear();
        error = "Quillmore is already running with the saved game in " + dir.string() +
                (holder.empty() ? std::string() : " (process " + holder + ")") +
                ". Close that copy first; two copies on one save would overwrite each other's progress.";
        return nullptr;
    }
    // Whoever finds the folder locked can be told which process holds it; only informative.
    if (const int pidFd = OpenHolderFile(fd, O_RDWR | O_CREAT); pidFd >= 0) {
        const std::string pid = std::to_string(::getpid()) + "\n";
        if (::ftruncate(pidFd, 0) == 0 && ::pwrite(pidFd, pid.data(), pid.size(), 0) < 0) {
        }
        ::close(pidFd);
    }
    return std::unique_ptr<SaveFolderLock>(new SaveFolderLock(fd));
}

SaveFolderLock::~SaveFolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace quill::store
