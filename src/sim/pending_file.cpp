/** @file pending_file.cpp Output files written whole. */
#include "sim/pending_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

namespace quill::sim {

namespace fs = std::filesystem;

// Produces an output file through a temporary one beside it. Reserve creates that file early to
// prove the place can be written, Write replaces its whole content on each call, and Commit
// renames it and sets committed_, which tells the destructor there is nothing left to remove.
std::unique_ptr<PendingFile> PendingFile::Reserve(const fs::path& target, std::string& error) {
    std::unique_ptr<PendingFile> file(new PendingFile());
    file->target_ = target;
    std::error_code ec;
    // The probe beside a folder would succeed, and only the rename at the end of the run would
    // fail.
    if (fs::is_directory(target, ec)) {
        error = "cannot write " + target.string() + ": it is a folder";
        return nullptr;
    }
    // One temporary name per process, so runs side by side never share one.
    file->temp_ = target.string() + ".part-" + std::to_string(::getpid());
    std::ofstream probe(file->temp_, std::ios::binary | std::ios::trunc);
    if (!probe) {
        error = "cannot write " + target.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    return file;
}

PendingFile::~PendingFile() {
    if (committed_) return;
    std::error_code ec;
    fs::remove(temp_, ec);
}

bool PendingFile::Write(const std::string& content, std::string& error) {
    std::ofstream out(temp_, std::ios::binary | std::ios::trunc);
    out << content;
    out.close();
    // Tested after the close, because buffered content may be flushed only then, and a full disk
    // shows up there.
    if (!out) {
        error = "cannot write " + target_.string();
        return false;
    }
    return true;
}

bool PendingFile::Commit(std::string& error) {
    std::error_code ec;
    // Both names share a directory, so the rename replaces the target without copying content.
    fs::rename(temp_, target_, ec);
    if (ec) {
        error = "cannot write " + target_.string() + ": " + ec.message();
        return false;
    }
    committed_ = true;
    return true;
}

}  // namespace quill::sim
