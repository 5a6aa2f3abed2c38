/** @file fuzz_remote_document.cpp Fuzzing the remote tuning document reader. */
#include <spdlog/spdlog.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/remote/remote_document.h"

// Damaged input is logged by the game on every run; the fuzzer needs none of it.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    spdlog::set_level(spdlog::level::off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto doc =
        quill::remote::RemoteDocument::FromText(std::string_view(reinterpret_cast<const char*>(data), size));
    (void)doc.GameValues();
    (void)doc.ConfigValues();
    return 0;
}
