/** @file faulty_disk.h A disk that fails on cue, for the saved game's tests: full, read-only, I/O errors. */
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

namespace quill::testing {

/**
 * An SQLite VFS over the default one whose faults apply to files inside one folder: a fixed
 * amount of free space (a write that grows a file past it fails as a full disk does, truncating
 * frees it again), a read-only folder (no file can be created or deleted inside it), or I/O
 * errors on every read and write. Open a store with Options::vfs = FaultyDisk::kName.
 */
struct FaultyDisk {
    static constexpr const char* kName = "quill-faulty-disk";

    std::filesystem::path folder;      // faults apply inside it only
    std::optional<int64_t> freeBytes;  // nothing: as much as the real disk has
    bool readOnlyFolder = false;
    bool ioErrors = false;

    /** Registers the VFS (once) and resets the faults to none, inside folder. */
    static void Install(const std::filesystem::path& folder);
    /** Changes the faults in force (safe while a store writes from its own thread). */
    static void Change(const std::function<void(FaultyDisk&)>& edit);
};

}  // namespace quill::testing
