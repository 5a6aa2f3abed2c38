/** @file whole_file.h WholeFile: an output file that appears whole or not at all, never written through a
 * link.
 */
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quill::device {

/**
 * Why target cannot be written as a file, or nothing: it must be absent or a plain file (a link,
 * a folder, a device such as /dev/full or a pipe is refused, since a rename over it would replace
 * it and a write into it proves nothing).
 */
std::optional<std::string> OutputTargetProblem(const std::filesystem::path& target);

/**
 * The content goes into a temporary file created beside the target (created anew, never through
 * a link that stands there), and Commit flushes it to the disk and renames it over the target;
 * every failure on the way is reported. Dropped without a commit, the temporary file is removed and
 * the target is left as it was.
 */
/**
 * The whole content of a plain file; false for anything else (a pipe or a device would hang the
 * read or never end) or when it cannot be read.
 */
bool ReadPlainFile(const std::filesystem::path& file, std::string& content);

class WholeFile {
  public:
    /** Nothing, and why, when the target is refused or no temporary file can be created beside it. */
    static std::unique_ptr<WholeFile> Reserve(const std::filesystem::path& target, std::string& error);
    ~WholeFile();
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    const std::filesystem::path& target() const { return target_; }
    /** Where the content is written before the commit (a writer may also open it by this name). */
    const std::filesystem::path& temp() const { return temp_; }
    /** The temporary file, open for writing. */
    FILE* stream() { return stream_; }
    /** Appends content to the temporary file. */
    bool Write(std::string_view content, std::string& error);
    /** Writes everything to the disk and renames the temporary file over the target. */
    bool Commit(std::string& error);

  private:
    WholeFile() = default;
    std::filesystem::path target_;
    std::filesystem::path temp_;
    FILE* stream_ = nullptr;
    bool committed_ = false;
};

}  // namespace quill::device
