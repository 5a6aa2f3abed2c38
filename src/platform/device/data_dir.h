/** @file data_dir.h Where the game's data files (cities, texts, art) are found. */
#pragma once

#include <filesystem>
#include <optional>

namespace quill::device {

/**
 * $QUILLMORE_DATA if set, else the installed data folder (share/quillmore beside the program's
 * bin folder) when there is one, else the source tree's data/ (running from the build tree).
 */
std::filesystem::path DataDir();
void SetDataDir(std::filesystem::path dir);

/**
 * The installed data folder of a program at `program`: `relativeToBin` taken from the program's
 * folder (so a copy installed under any prefix, or staged with DESTDIR, finds its own data), when
 * that folder exists.
 */
std::optional<std::filesystem::path> InstalledDataDir(const std::filesystem::path& program,
                                                      const std::filesystem::path& relativeToBin);

}  // namespace quill::device
