/** @file fuzz_save_loader.cpp Fuzzing the save loader: any bytes as save.db must load, be set aside or
 * refused, never crash. */
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "economy/saved_value_rules.h"
#include "platform/store/sqlite_store.h"

namespace fs = std::filesystem;

// Damaged input is logged by the game on every run; the fuzzer needs none of it.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    spdlog::set_level(spdlog::level::off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path dir =
        (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
        ("quill-fuzz-save-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    {
        std::ofstream out(dir / "save.db", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        quill::store::SqliteStore store(dir / "save.db", quill::store::SqliteStore::Writer::Synchronous);
        quill::keys::SetAsideDamagedValues(store);
        for (const auto& [key, value] : store.Snapshot()) (void)quill::store::TextOf(value);
        store.SetInt("Level", 2);
    }
    fs::remove_all(dir, ec);
    return 0;
}
