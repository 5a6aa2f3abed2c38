/** @file pending_file.cpp Output files written whole. */
#include "sim/pending_file.h"

namespace quill::sim {

namespace fs = std::filesystem;

// Wraps device::WholeFile so that Reserve hands out a PendingFile only with a reserved file behind
// it, which is why Write and Commit use file_ without a null check.
std::unique_ptr<PendingFile> PendingFile::Reserve(const fs::path& target, std::string& error) {
    auto file = device::WholeFile::Reserve(target, error);
    if (!file) return nullptr;
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<PendingFile> pending(new PendingFile());
    pending->file_ = std::move(file);
    return pending;
}

bool PendingFile::Write(const std::string& content, std::string& error) {
    return file_->Write(content, error);
}

bool PendingFile::Commit(std::string& error) { return file_->Commit(error); }

}  // namespace quill::sim
