/** @file pending_file.h PendingFile: an output file that appears whole or not at all. */
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/device/whole_file.h"

namespace quill::sim {

/**
 * Reserved before a run, so an unwritable place is reported before hours of play, not after: a
 * temporary file beside the target is created at once (device::WholeFile: a target that is not a
 * plain file is refused, and a write the disk refuses fails the commit). The content goes into the temporary
 * file, and Commit renames it over the target. Dropped without a commit, the temporary file is removed and
 * the target is left as it was.
 */
class PendingFile {
  public:
    /** Nothing, and why, when the temporary file cannot be created there. */
    static std::unique_ptr<PendingFile> Reserve(const std::filesystem::path& target, std::string& error);
    ~PendingFile() = default;
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    const std::filesystem::path& target() const { return file_->target(); }
    /** Where the content is written before the commit. */
    const std::filesystem::path& temp() const { return file_->temp(); }
    /** Writes the whole content into the temporary file. */
    bool Write(const std::string& content, std::string& error);
    /** Renames the temporary file over the target. */
    bool Commit(std::string& error);

  private:
    PendingFile() = default;
    std::unique_ptr<device::WholeFile> file_;
};

}  // namespace quill::sim
