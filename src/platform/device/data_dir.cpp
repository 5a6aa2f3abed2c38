/** @file data_dir.cpp Finding the data folder. */
#include "platform/device/data_dir.h"

#include <cstdlib>
#include <system_error>

// The install rules give the data folder's place relative to the program's (GNUInstallDirs).
#ifndef QUILL_INSTALLED_DATA_DIR
#define QUILL_INSTALLED_DATA_DIR "../share/quillmore"
#endif

namespace quill::device {
namespace {
// While this is non-empty it wins over the environment variable and the installed folder; setting
// an empty path brings those lookups back.
std::filesystem::path chosen;
}

std::optional<std::filesystem::path> InstalledDataDir(const std::filesystem::path& program,
                                                      const std::filesystem::path& relativeToBin) {
    std::error_code ec;
    // The ".." is folded as text, without following links: /opt/q/bin/game with ../share/quillmore
    // gives /opt/q/share/quillmore.
    const auto dir = (program.parent_path() / relativeToBin).lexically_normal();
    // With the error code passed in, a missing or unreadable folder gives false here instead of
    // throwing.
    if (std::filesystem::is_directory(dir, ec)) return dir;
    return std::nullopt;
}

std::filesystem::path DataDir() {
    if (!chosen.empty()) return chosen;
    if (const char* env = std::getenv("QUILLMORE_DATA"); env && *env) return env;
    std::error_code ec;
    // The link names the running binary itself, so the result does not depend on the working
    // directory.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        if (auto installed = InstalledDataDir(exe, QUILL_INSTALLED_DATA_DIR)) return *installed;
    }
    return QUILL_SOURCE_DATA_DIR;
}

void SetDataDir(std::filesystem::path dir) { chosen = std::move(dir); }

}  // namespace quill::device
