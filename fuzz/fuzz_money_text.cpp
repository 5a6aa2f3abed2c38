/** @file fuzz_money_text.cpp Fuzzing the money texts: balance parsing and printing, and every money format.
 */
#include <spdlog/spdlog.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "economy/costs_data.h"
#include "economy/money_requests.h"
#include "platform/bigint/big_int.h"

// Damaged input is logged by the game on every run; the fuzzer needs none of it.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    spdlog::set_level(spdlog::level::off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (auto n = quill::BigInt::Parse(text)) {
        // What parses prints back to a text that parses to the same number.
        const std::string printed = n->ToString();
        auto again = quill::BigInt::Parse(printed);
        if (!again || *again != *n) __builtin_trap();
    }
    (void)quill::AnswerBalance(text);
    (void)quill::AnswerCount(text);
    if (size >= 8) {
        int32_t value = 0, rank = 0;
        std::memcpy(&value, data, 4);
        std::memcpy(&rank, data + 4, 4);
        const quill::MoneyValue m{value, rank % 64};
        (void)quill::CostsData::MoneyToString(m);
        (void)quill::CostsData::MoneyToStringNoDot(m);
        (void)quill::CostsData::MoneyToString(value);
    }
    return 0;
}
