/** @file fuzz_save_loader.cpp Fuzzing the save loader: any bytes as save.db must load, be set aside or
 * refused, never crash, and the loader judges them the same from memory and from the file. */
#include <fcntl.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "economy/saved_value_rules.h"
#include "platform/store/sqlite_store.h"
#include "sqlite_heap.h"

namespace fs = std::filesystem;

namespace {

// One folder per fuzzing process, in memory where the machine has /dev/shm, kept between inputs:
// only what an input left in it is removed.
const fs::path& Folder() {
    static const fs::path dir = [] {
        fs::path d = (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
                     ("quill-fuzz-save-" + std::to_string(::getpid()));
        fs::remove_all(d);
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

void Empty(const fs::path& dir) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove_all(entry.path(), ec);
}

bool WriteFile(const fs::path& file, const uint8_t* data, size_t size) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n <= 0) break;
        data += n;
        size -= static_cast<size_t>(n);
    }
    ::close(fd);
    return size == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Damaged input is logged by the game on every run; the fuzzer needs none of it.
    spdlog::set_level(spdlog::level::off);
    // SQLite's memory statistics take a lock on every allocation and nothing here reads them.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    quill::fuzz::SqliteHeap::Install();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using quill::store::SqliteStore;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Every input: how the loader judges it, from memory (the file's check, its layout, every
    // value with its type and checksum, what a damaged one still gives), and the game's rules for
    // each value it keeps.
    const SqliteStore::Judgement judged = SqliteStore::Judge(bytes);
    for (const auto& [key, value] : judged.values) {
        (void)quill::keys::ProblemWith(key, value);
        (void)quill::store::TextOf(value);
    }
    // One input in kWholePathEvery, chosen by its bytes (so a finding replays), also takes the
    // whole path through a real file: the look at the folder, moving a damaged file aside, the
    // new save with what is carried over, the writes. The files cost ten times the judging.
    constexpr size_t kWholePathEvery = 16;
    if (std::hash<std::string_view>{}(bytes) % kWholePathEvery != 0) return 0;

    const fs::path& dir = Folder();
    const fs::path file = dir / "save.db";
    if (!WriteFile(file, data, size)) __builtin_trap();  // the folder itself is broken: nothing is tested
    {
        SqliteStore::Options options;
        options.writer = SqliteStore::Writer::Synchronous;
        SqliteStore store(file, options);
        // From the file as from memory: a damaged file is set aside, any other is loaded.
        if (store.MovedAsideTo().has_value() != (judged.result == SqliteStore::OpenResult::Damaged))
            __builtin_trap();
        quill::keys::SetAsideDamagedValues(store);
        for (const auto& [key, value] : store.Snapshot()) (void)quill::store::TextOf(value);
        store.SetInt("Level", 2);
    }
    // The save, its journals and whatever was set aside.
    Empty(dir);
    return 0;
}
