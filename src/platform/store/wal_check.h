/** @file wal_check.h Whether the save's journal (its WAL file) holds commits SQLite would silently drop. */
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quill::store {

/**
 * SQLite replays a WAL up to its first frame that fails its checksum and drops the rest without a
 * word. That is right for the tail of a crash (the frame being written when the game died), and
 * wrong when later frames of the same journal follow the bad one: then a bit of the journal was
 * damaged and whole commits after it are lost. Returns why, in the second case (also when the
 * journal's header is damaged while frames follow it); nothing for a journal that is absent,
 * empty, whole or only cut short.
 */
std::optional<std::string> DamagedJournal(const std::filesystem::path& walFile);

}  // namespace quill::store
