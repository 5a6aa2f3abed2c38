/** @file save_location.h Where the saved game lives on this machine. */
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quill::store {

inline constexpr const char* kSaveFileName = "save.db";

/**
 * The save directory without touching the disk: saveDir when given (the --save-dir option), else
 * $XDG_DATA_HOME/quillmore (used only when absolute, as the XDG rules ask), else
 * $HOME/.local/share/quillmore. Nothing when neither variable helps.
 */
std::optional<std::filesystem::path> SaveDirFor(const std::optional<std::filesystem::path>& saveDir,
                                                const char* xdgDataHome, const char* home);

struct SaveLocation {
    std::filesystem::path dir;
    std::filesystem::path file;  // dir / save.db
    std::string error;           // set when no usable directory exists; dir and file are then empty
    bool Ok() const { return error.empty(); }
};

/** Resolves the save directory from the environment and creates it when missing. */
SaveLocation ResolveSaveLocation(const std::optional<std::filesystem::path>& saveDir);

/**
 * Why an output of the game (a screenshot, a timeline, a chart) may not go to path, or nothing:
 * the save folder in use (saveDir, or the usual one) and the usual save folder hold the saved game,
 * and nothing the game writes on request may land in them. Links are followed as far as they exist.
 */
std::optional<std::string> OutputInSaveFolder(const std::filesystem::path& path,
                                              const std::optional<std::filesystem::path>& saveDir);

}  // namespace quill::store
