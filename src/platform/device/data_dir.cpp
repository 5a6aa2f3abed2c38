/** @file data_dir.cpp Finding the data folder. */
#include "platform/device/data_dir.h"

#include <cstdlib>
#include <system_error>

namespace quill::device {
namespace {
// Finds the data folder afresh at each call, trying the override kept here, then the environment,
// then the installed layout, and last a path fixed when the program was built.
std::filesystem::path chosen;
}

std::filesystem::path DataDir() {
    if (!chosen.empty()) return chosen;
    if (const char* env = std::getenv("QUILLMORE_DATA"); env && *env) return env;
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // An executable at /usr/bin/game gives /usr/share/quillmore/data.
        const auto installed = exe.parent_path().parent_path() / "share" / "quillmore" / "data";
        if (std::filesystem::is_directory(installed, ec)) return installed;
    }
    return QUILL_SOURCE_DATA_DIR;
}

void SetDataDir(std::filesystem::path dir) { chosen = std::move(dir); }

}  // namespace quill::device
