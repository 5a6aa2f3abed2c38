/** @file big_int.cpp Decimal parsing, printing and scaled arithmetic of BigInt. */
#include "platform/bigint/big_int.h"

#include <limits>

namespace quill {

namespace {

/**
 * 1000^rank. The ranks of play (up to about 60) are computed once and kept, since payments reuse
 * them; a larger rank (only a damaged value carries one) is computed on its own each time rather
 * than filling a table with every power below it.
 */
const mpz_class& PowerOfThousand(int32_t rank) {
    constexpr size_t kKept = 64;
    static thread_local std::vector<mpz_class> cache;
    if (static_cast<size_t>(rank) >= kKept) {
        static thread_local mpz_class large;
        mpz_ui_pow_ui(large.get_mpz_t(), 1000, static_cast<unsigned long>(rank));
        return large;
    }
    if (cache.size() <= static_cast<size_t>(rank)) {
        size_t from = cache.size();
        cache.resize(static_cast<size_t>(rank) + 1);
        for (size_t r = from; r < cache.size(); ++r) mpz_ui_pow_ui(cache[r].get_mpz_t(), 1000, r);
    }
    return cache[static_cast<size_t>(rank)];
}

}  // namespace

std::optional<BigInt> BigInt::Parse(std::string_view text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size()) return std::nullopt;
    for (size_t j = i; j < text.size(); ++j)
        if (text[j] < '0' || text[j] > '9') return std::nullopt;
    BigInt out;
    std::string digits(text.substr(i));
    if (mpz_set_str(out.v_.get_mpz_t(), digits.c_str(), 10) != 0) return std::nullopt;
    if (negative) mpz_neg(out.v_.get_mpz_t(), out.v_.get_mpz_t());
    return out;
}

BigInt BigInt::ParseOrZero(std::string_view text) { return Parse(text).value_or(BigInt{}); }

size_t BigInt::DecimalLength() const {
    // mpz_sizeinbase may overstate by one; check against the true power of ten.
    mpz_srcptr z = v_.get_mpz_t();
    if (mpz_sgn(z) == 0) return 1;
    size_t n = mpz_sizeinbase(z, 10);
    mpz_class bound;
    mpz_ui_pow_ui(bound.get_mpz_t(), 10, n - 1);
    if (mpz_cmpabs(z, bound.get_mpz_t()) < 0) --n;
    return n + (mpz_sgn(z) < 0 ? 1 : 0);
}

bool BigInt::FitsInt32() const { return mpz_fits_sint_p(v_.get_mpz_t()) != 0; }

int32_t BigInt::ToInt32() const {
    if (FitsInt32()) return static_cast<int32_t>(mpz_get_si(v_.get_mpz_t()));
    return Sign() < 0 ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
}

BigInt operator/(const BigInt& a, const BigInt& b) {
    BigInt q;
    mpz_tdiv_q(q.v_.get_mpz_t(), a.v_.get_mpz_t(), b.v_.get_mpz_t());
    return q;
}

BigInt BigInt::FromScaled(int32_t value, int32_t rank) {
    BigInt out(static_cast<long>(value));
    if (rank > 0) mpz_mul(out.v_.get_mpz_t(), out.v_.get_mpz_t(), PowerOfThousand(rank).get_mpz_t());
    return out;
}

void BigInt::AddScaled(int32_t value, int32_t rank, bool negate) {
    mpz_ptr z = v_.get_mpz_t();
    long v = negate ? -static_cast<long>(value) : static_cast<long>(value);
    if (rank <= 0) {
        if (v >= 0)
            mpz_add_ui(z, z, static_cast<unsigned long>(v));
        else
            mpz_sub_ui(z, z, static_cast<unsigned long>(-v));
        return;
    }
    const mpz_class& p = PowerOfThousand(rank);
    if (v >= 0)
        mpz_addmul_ui(z, p.get_mpz_t(), static_cast<unsigned long>(v));
    else
        mpz_submul_ui(z, p.get_mpz_t(), static_cast<unsigned long>(-v));
}

void BigInt::AddScaledWide(int64_t value, int32_t rank) {
    if (value >= INT32_MIN && value <= INT32_MAX) {
        AddScaled(static_cast<int32_t>(value), rank);
        return;
    }
    // A long is 32 bits on some targets, so the wide value goes in through its magnitude's bytes.
    static thread_local mpz_class wide;
    const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    mpz_import(wide.get_mpz_t(), 1, 1, sizeof magnitude, 0, 0, &magnitude);
    if (rank > 0) mpz_mul(wide.get_mpz_t(), wide.get_mpz_t(), PowerOfThousand(rank).get_mpz_t());
    mpz_ptr z = v_.get_mpz_t();
    if (value < 0)
        mpz_sub(z, z, wide.get_mpz_t());
    else
        mpz_add(z, z, wide.get_mpz_t());
}

int BigInt::CompareScaled(int32_t value, int32_t rank) const {
    if (rank <= 0) return mpz_cmp_si(v_.get_mpz_t(), value);
    if (value == 0) return Sign();
    // Far apart in size: decided without forming the power (a balance of 150 digits against a
    // rank of thousands, or the other way round).
    const size_t digits = mpz_sizeinbase(v_.get_mpz_t(), 10);  // exact or one too many
    const size_t scaledDigits = 3 * static_cast<size_t>(rank) + 1;
    if (digits + 12 < scaledDigits) return value > 0 ? -1 : 1;
    static thread_local mpz_class scaled;
    mpz_mul_si(scaled.get_mpz_t(), PowerOfThousand(rank).get_mpz_t(), value);
    return mpz_cmp(v_.get_mpz_t(), scaled.get_mpz_t());
}

}  // namespace quill
