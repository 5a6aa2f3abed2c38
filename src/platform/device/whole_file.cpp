/** @file whole_file.cpp Output files written whole, beside their target, and renamed into place. */
#include "platform/device/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace quill::device {

namespace fs = std::filesystem;

// Builds an output file under a temporary name and moves it over the target in one rename, and
// reads plain files whole. Reserve checks the target and opens the temporary file, Write appends
// to it, and Commit flushes, closes, checks the target again and renames. Commit gives up the
// stream whether it succeeds or not, so it can be tried only once and no Write can follow it.
std::optional<std::string> OutputTargetProblem(const fs::path& target) {
    struct stat st {};
    // lstat describes a link itself, where stat would follow it and hide that there is one.
    if (::lstat(target.c_str(), &st) != 0) {
        if (errno == ENOENT) return std::nullopt;
        return "cannot write " + target.string() + ": " + std::strerror(errno);
    }
    if (S_ISDIR(st.st_mode)) return "cannot write " + target.string() + ": it is a folder";
    if (S_ISLNK(st.st_mode)) return "cannot write " + target.string() + ": it is a link to another file";
    if (!S_ISREG(st.st_mode)) return "cannot write " + target.string() + ": it is not a plain file";
    return std::nullopt;
}

bool ReadPlainFile(const fs::path& file, std::string& content) {
    content.clear();
    // O_NONBLOCK keeps the open from waiting on a pipe without a writer. The type is then checked
    // on the open descriptor, so the file checked is the file read.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0) ::close(fd);
        return false;
    }
    char buffer[65536];
    ssize_t n = 0;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) content.append(buffer, static_cast<size_t>(n));
    ::close(fd);
    // read ends with 0 at the end of the file and -1 on an error; after an error content may hold
    // the part read so far.
    return n == 0;
}

std::unique_ptr<WholeFile> WholeFile::Reserve(const fs::path& target, std::string& error) {
    if (auto problem = OutputTargetProblem(target)) {
        error = *problem;
        return nullptr;
    }
    std::unique_ptr<WholeFile> file(new WholeFile());
    file->target_ = target;
    // One temporary name per process and file, so runs side by side never share one.
    static std::atomic<int> made{0};
    // Being in the target's folder keeps the rename within one directory. The first file of
    // process 42 for a.png is a.png.part-42-1.
    file->temp_ = target.string() + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(++made);
    ::unlink(file->temp_.c_str());  // whatever stands there (a link) goes, never what it points to
    const int fd = ::open(file->temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 || !(file->stream_ = ::fdopen(fd, "wb"))) {
        error = "cannot write " + target.string() + ": " + std::strerror(errno);
        if (fd >= 0) ::close(fd);
        file->temp_.clear();
        return nullptr;
    }
    return file;
}

WholeFile::~WholeFile() {
    if (stream_) std::fclose(stream_);
    if (!committed_ && !temp_.empty()) ::unlink(temp_.c_str());
}

bool WholeFile::Write(std::string_view content, std::string& error) {
    // The stream is buffered, so a full disk may show only in Commit.
    if (!stream_ || std::fwrite(content.data(), 1, content.size(), stream_) != content.size()) {
        error = "cannot write " + target_.string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool WholeFile::Commit(std::string& error) {
    auto fail = [&](const char* what) {
        error = "cannot write " + target_.string() + " (" + what + "): " + std::strerror(errno);
        return false;
    };
    if (!stream_) return fail("not open");
    // fflush passes the buffer to the system and fsync passes it on to the disk, both before the
    // rename; ferror also catches an earlier failed write.
    const bool flushed =
        std::fflush(stream_) == 0 && std::ferror(stream_) == 0 && ::fsync(fileno(stream_)) == 0;
    // fclose ends the stream even when it fails, so the pointer is cleared at once and the
    // destructor cannot close it again.
    const int closed = std::fclose(stream_);
    stream_ = nullptr;
    if (!flushed || closed != 0) return fail("the disk refused it");
    // The target may have changed since it was reserved: check it again just before the rename.
    if (auto problem = OutputTargetProblem(target_)) {
        error = *problem;
        return false;
    }
    if (::rename(temp_.c_str(), target_.c_str()) != 0) return fail("rename");
    committed_ = true;
    return true;
}

}  // namespace quill::device
