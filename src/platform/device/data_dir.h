/** @file data_dir.h Where the game's data files (cities, texts, art) are found. */
#pragma once

#include <filesystem>

namespace quill::device {

/**
 * $QUILLMORE_DATA if set, else the data/ folder beside the executable's share folder when
 * installed, else the source tree's data/ (running from the build tree).
 */
std::filesystem::path DataDir();
void SetDataDir(std::filesystem::path dir);

}  // namespace quill::device
