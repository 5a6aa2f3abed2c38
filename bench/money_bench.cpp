/** @file money_bench.cpp Speed of the money texts and of the digit-string reduction of a long balance. */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "economy/costs_data.h"
#include "economy/money_value.h"

namespace {

// Digits cycle through 1 to 9, so there is no zero, leading or otherwise. 150 digits make 16 full
// cycles and then 123456.
std::string LongBalance() {
    std::string s;
    for (int i = 0; s.size() < 150; ++i) s += static_cast<char>('1' + i % 9);
    return s;
}

void BM_MoneyToString(benchmark::State& state) {
    quill::MoneyValue v{123456789, 7};
    for (auto _ : state) {
        // Makes the compiler treat v as possibly changed on each pass, so the text cannot be
        // computed once from the constants and reused.
        benchmark::DoNotOptimize(v);
        benchmark::DoNotOptimize(quill::CostsData::MoneyToString(v));
    }
}
BENCHMARK(BM_MoneyToString);

void BM_MoneyToStringNoDot(benchmark::State& state) {
    quill::MoneyValue v{123456789, 7};
    for (auto _ : state) {
        benchmark::DoNotOptimize(v);
        benchmark::DoNotOptimize(quill::CostsData::MoneyToStringNoDot(v));
    }
}
BENCHMARK(BM_MoneyToStringNoDot);

// A gem count with the device's decimal mark (the environment is looked at on every call) and with
// a given one.
void BM_CountWithDevicesMark(benchmark::State& state) {
    int32_t count = 1234567;
    for (auto _ : state) {
        benchmark::DoNotOptimize(count);
        benchmark::DoNotOptimize(quill::CostsData::MoneyToString(count));
    }
}
BENCHMARK(BM_CountWithDevicesMark);

void BM_CountWithGivenMark(benchmark::State& state) {
    int32_t count = 1234567;
    for (auto _ : state) {
        benchmark::DoNotOptimize(count);
        benchmark::DoNotOptimize(quill::CostsData::MoneyToString(count, "."));
    }
}
BENCHMARK(BM_CountWithGivenMark);

void BM_MoneyStringOf150Digits(benchmark::State& state) {
    const std::string text = LongBalance();
    for (auto _ : state) benchmark::DoNotOptimize(quill::CostsData::MoneyStringOf(text));
}
BENCHMARK(BM_MoneyStringOf150Digits);

void BM_DigitStringReduction150Digits(benchmark::State& state) {
    // Parsed once outside the loop, so only the reduction is timed; BM_MoneyStringOf150Digits
    // instead passes the raw text on every iteration.
    const quill::BigInt x = quill::BigInt::Parse(LongBalance()).value();
    for (auto _ : state) benchmark::DoNotOptimize(quill::DigitStringReduction(x));
}
BENCHMARK(BM_DigitStringReduction150Digits);

}  // namespace
