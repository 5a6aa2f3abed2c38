/** @file save_location.cpp Finds and creates the directory of the saved game. */
#include "platform/store/save_location.h"

#include <cstdlib>
#include <system_error>

namespace quill::store {

// Picks the folder of the saved game, creates it on request and refuses output paths that lead
// into it. SaveDirFor takes the first usable candidate and leaves the disk alone; an empty option
// or variable counts as not given, and a relative XDG path falls through to HOME.
// ResolveSaveLocation and OutputInSaveFolder both feed it the same two variables, so they agree on
// the folder.
std::optional<std::filesystem::path> SaveDirFor(const std::optional<std::filesystem::path>& saveDir,
                                                const char* xdgDataHome, const char* home) {
    if (saveDir && !saveDir->empty()) return *saveDir;
    if (xdgDataHome && *xdgDataHome) {
        std::filesystem::path xdg(xdgDataHome);
        if (xdg.is_absolute()) return xdg / "quillmore";
    }
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "quillmore";
    return std::nullopt;
}

SaveLocation ResolveSaveLocation(const std::optional<std::filesystem::path>& saveDir) {
    SaveLocation out;
    auto dir = SaveDirFor(saveDir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (!dir) {
        out.error = "No place for the saved game: give --save-dir DIR, or set HOME or XDG_DATA_HOME.";
        return out;
    }
    std::error_code ec;
    std::filesystem::create_directories(*dir, ec);
    // Catches a path that exists as something other than a folder when the creation itself
    // reported no error.
    if (!ec && !std::filesystem::is_directory(*dir, ec))
        ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) {
        out.error = "Cannot use " + dir->string() + " for the saved game: " + ec.message() + ".";
        return out;
    }
    out.dir = *dir;
    out.file = *dir / kSaveFileName;
    return out;
}

namespace {

// Compares whole path components, so /a/save2 is not within /a/save, though its text begins the
// same. A path equal to dir counts as within.
bool Within(const std::filesystem::path& path, const std::filesystem::path& dir) {
    std::error_code ec;
    const auto p = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
    if (ec) return false;
    const auto d = std::filesystem::weakly_canonical(std::filesystem::absolute(dir, ec), ec);
    if (ec) return false;
    auto pi = p.begin();
    for (auto di = d.begin(); di != d.end(); ++di, ++pi) {
        if (di->empty()) continue;  // a trailing separator
        if (pi == p.end() || *pi != *di) return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> OutputInSaveFolder(const std::filesystem::path& path,
                                              const std::optional<std::filesystem::path>& saveDir) {
    // With a save folder given, the usual one is still guarded; without one, both entries name the
    // same folder.
    std::optional<std::filesystem::path> dirs[] = {
        SaveDirFor(saveDir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME")),
        SaveDirFor(std::nullopt, std::getenv("XDG_DATA_HOME"), std::getenv("HOME")),
    };
    for (const auto& dir : dirs)
        if (dir && Within(path, *dir))
            return "will not write " + path.string() + ": it is inside the save folder " + dir->string() +
                   ", which holds the saved game";
    return std::nullopt;
}

}  // namespace quill::store
