/** @file random.cpp Uniform random numbers for the game: one process-wide, seedable source. */
#include "platform/device/random.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/engine/process_values.h"

namespace quill::device {

// Back to its program-start value with every other process-wide value.
[[maybe_unused]] static const bool randomResetRegistered =
    engine::ProcessValues::Register([] { Random::ClearScript(); });
namespace {

struct State {
    uint64_t s = 0;
    bool seeded = false;
    std::deque<int32_t> ints;
    std::deque<float> fractions;
};

State& Shared() {
    static State state;
    return state;
}

}  // namespace

uint64_t Random::NextBits() {
    State& st = Shared();
    if (!st.seeded) {
        // An unseeded game should not replay the same luck at every start.
        st.s = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
               static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
        st.seeded = true;
    }
    // SplitMix64: small, fast and fully specified, so a seed means the same on every platform.
    uint64_t z = (st.s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t Random::Below(uint64_t bound) {
    // Rejection keeps every outcome equally likely (no modulo bias).
    const uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    uint64_t bits;
    do {
        bits = NextBits();
    } while (bits >= limit);
    return bits % bound;
}

int32_t Random::RangeInclusive(int32_t lo, int32_t hi) {
    if (hi < lo) return lo;
    State& st = Shared();
    if (!st.ints.empty()) {
        int32_t v = st.ints.front();
        st.ints.pop_front();
        return std::clamp(v, lo, hi);
    }
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    return static_cast<int32_t>(static_cast<int64_t>(lo) + static_cast<int64_t>(Below(span)));
}

int32_t Random::Range(int32_t lo, int32_t hiExclusive) {
    if (hiExclusive <= lo) return lo;
    return RangeInclusive(lo, hiExclusive - 1);
}

float Random::RangeFloat(float lo, float hi) {
    if (!(hi >= lo)) return lo;
    State& st = Shared();
    float t;
    if (!st.fractions.empty()) {
        t = std::clamp(st.fractions.front(), 0.0f, 1.0f);
        st.fractions.pop_front();
    } else {
        // 24 random bits over 2^24 - 1 reach both ends of the range exactly.
        t = static_cast<float>(NextBits() >> 40) / 16777215.0f;
    }
    return std::min(hi, lo + (hi - lo) * t);
}

void Random::Seed(uint64_t seed) {
    State& st = Shared();
    st.s = seed;
    st.seeded = true;
    st.ints.clear();
    st.fractions.clear();
}

void Random::ScriptInts(std::deque<int32_t> values) { Shared().ints = std::move(values); }

void Random::ScriptFractions(std::deque<float> fractions) { Shared().fractions = std::move(fractions); }

void Random::ClearScript() {
    Shared().ints.clear();
    Shared().fractions.clear();
}

}  // namespace quill::device
