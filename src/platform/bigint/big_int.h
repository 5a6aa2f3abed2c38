/** @file big_int.h Arbitrary-precision signed integer for the cash balance, over GMP. */
#pragma once

#include <gmpxx.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quill {

class BigInt {
  public:
    BigInt() = default;
    BigInt(long v) : v_(v) {}
    BigInt(int v) : v_(v) {}

    /** Parses decimal text: optional "-" or "+", then digits; leading zeros are accepted.
     *  Returns nothing for empty or malformed text. */
    static std::optional<BigInt> Parse(std::string_view text);
    /** Parses like Parse, giving zero for text that is not a number. */
    static BigInt ParseOrZero(std::string_view text);

    /** Canonical decimal text: no leading zeros, "-" for negatives. */
    std::string ToString() const { return v_.get_str(10); }
    /** Number of characters of ToString(), a leading "-" included, without printing. */
    size_t DecimalLength() const;

    int Sign() const { return mpz_sgn(v_.get_mpz_t()); }
    bool FitsInt32() const;
    int32_t ToInt32() const;  // saturating

    BigInt& operator+=(const BigInt& o) {
        mpz_add(v_.get_mpz_t(), v_.get_mpz_t(), o.v_.get_mpz_t());
        return *this;
    }
    BigInt& operator-=(const BigInt& o) {
        mpz_sub(v_.get_mpz_t(), v_.get_mpz_t(), o.v_.get_mpz_t());
        return *this;
    }
    BigInt& operator*=(const BigInt& o) {
        mpz_mul(v_.get_mpz_t(), v_.get_mpz_t(), o.v_.get_mpz_t());
        return *this;
    }
    friend BigInt operator+(BigInt a, const BigInt& b) { return a += b; }
    friend BigInt operator-(BigInt a, const BigInt& b) { return a -= b; }
    friend BigInt operator*(BigInt a, const BigInt& b) { return a *= b; }
    /** Integer quotient truncated toward zero. The divisor must be non-zero. */
    friend BigInt operator/(const BigInt& a, const BigInt& b);

    /** value × 1000^rank for rank ≥ 0; value alone for rank ≤ 0 (the expansion of a money amount). */
    static BigInt FromScaled(int32_t value, int32_t rank);
    /** Adds (or, with negate, subtracts) value × 1000^rank in place without a temporary text. */
    void AddScaled(int32_t value, int32_t rank, bool negate = false);
    /** Adds value × 1000^rank (value alone for rank ≤ 0) for a 64-bit value: many amounts summed first. */
    void AddScaledWide(int64_t value, int32_t rank);

    /** Sign of this − value × 1000^rank (value alone for rank ≤ 0), without allocating. */
    int CompareScaled(int32_t value, int32_t rank) const;

    friend int Compare(const BigInt& a, const BigInt& b) { return cmp(a.v_, b.v_); }
    friend bool operator==(const BigInt& a, const BigInt& b) { return cmp(a.v_, b.v_) == 0; }
    friend bool operator<(const BigInt& a, const BigInt& b) { return cmp(a.v_, b.v_) < 0; }
    friend bool operator>(const BigInt& a, const BigInt& b) { return cmp(a.v_, b.v_) > 0; }
    friend bool operator<=(const BigInt& a, const BigInt& b) { return cmp(a.v_, b.v_) <= 0; }
    friend bool operator>=(const BigInt& a, const BigInt& b) { return cmp(a.v_, b.v_) >= 0; }

    const mpz_class& Raw() const { return v_; }

  private:
    mpz_class v_;
};

}  // namespace quill
