/** @file money_format.cpp The short money texts of CostsData: suffixes, decimals, counts, balances. */
#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "economy/costs_data.h"
#include "platform/device/locale.h"

namespace quill {

namespace {

/** Suffixes by rank 1 to 49; index 0 is the empty suffix of plain amounts. */
constexpr std::array<std::string_view, 50> kRankSuffixes = {
    "",   "K",  "M",  "B",  "T",  "aa", "bb", "cc", "dd", "ee", "ff", "gg", "hh", "ii", "jj", "kk", "ll",
    "mm", "nn", "oo", "pp", "qq", "rr", "ss", "tt", "uu", "vv", "ww", "xx", "yy", "zz", "AA", "BB", "CC",
    "DD", "EE", "FF", "GG", "HH", "II", "JJ", "KK", "LL", "MM", "NN", "OO", "PP", "QQ", "RR", "SS"};

bool AllDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string_view Suffix(int32_t rank) {
    if (rank < 1 || rank >= static_cast<int32_t>(kRankSuffixes.size())) return {};
    return kRankSuffixes[static_cast<size_t>(rank)];
}

/** Builds a short text in one buffer: these run for every price label on every refresh. */
class ShortText {
  public:
    void Number(int64_t v) { end_ = std::to_chars(end_, buf_ + sizeof buf_, v).ptr; }
    void Char(char c) { *end_++ = c; }
    void Mark(std::string_view mark) {
        // A mark is one character, up to four bytes in UTF-8 (the locale reader keeps it so).
        const size_t n = std::min<size_t>(mark.size(), 4);
        mark.copy(end_, n);
        end_ += n;
    }
    std::string With(int32_t rank) const {
        const std::string_view suffix = Suffix(rank);
        std::string out;
        out.reserve(static_cast<size_t>(end_ - buf_) + suffix.size());
        out.append(buf_, static_cast<size_t>(end_ - buf_));
        out.append(suffix);
        return out;
    }

  private:
    char buf_[32];  // a 64-bit number, a mark of up to four bytes and two decimals
    char* end_ = buf_;
};

}  // namespace

std::string CostsData::GetMoneyRank(int32_t rank) { return std::string(Suffix(rank)); }

std::string CostsData::MoneyToString(MoneyValue val) {
    ShortText text;
    if (val.value < 1000) {
        text.Number(val.value);
        return text.With(val.rank);
    }
    const ThreeDigit reduced = ThreeDigitReduction(val);
    text.Number(reduced.money.value);
    if (reduced.remainder >= 10) {
        // Hundredths are truncated, and a trailing zero stays so prices keep one width (1.50K).
        const int32_t hundredths = reduced.remainder / 10;
        text.Char('.');
        text.Char(static_cast<char>('0' + hundredths / 10));
        text.Char(static_cast<char>('0' + hundredths % 10));
    }
    return text.With(reduced.money.rank);
}

std::string CostsData::MoneyToString(int32_t count) { return MoneyToString(count, device::DecimalMark()); }

std::string CostsData::MoneyToString(int32_t count, std::string_view decimalMark) {
    // Whole integer arithmetic: dividing in single precision shows 1050 as 1.04K and 2100 as
    // 2.09K, and rounds counts above 2^24 before they are cut.
    ShortText text;
    if (count < 1000) {
        text.Number(count);
        return text.With(0);
    }
    const int64_t c = count;
    int64_t scale = 1;
    int32_t steps = 0;
    while (c / scale >= 1000) {
        scale *= 1000;
        ++steps;
    }
    text.Number(c / scale);
    const int64_t hundredths = (c % scale) * 100 / scale;
    if (hundredths != 0) {
        // The general number text: no trailing zero (1.5K, not 1.50K), in the device's decimal mark.
        text.Mark(decimalMark);
        text.Char(static_cast<char>('0' + hundredths / 10));
        if (hundredths % 10 != 0) text.Char(static_cast<char>('0' + hundredths % 10));
    }
    return text.With(steps);
}

std::string CostsData::MoneyToStringNoDot(MoneyValue val) {
    const MoneyValue reduced = ThreeDigitReduction(val).money;
    ShortText text;
    text.Number(reduced.value);
    return text.With(reduced.rank);
}

std::string CostsData::MoneyStringOf(const std::string& balanceText) {
    // The balance is shown as the integer it stands for: the "000" a fresh install stores (and any
    // other leading zero) never reaches the screen, short texts included. The stored text itself
    // is left as it is until the next wallet operation rewrites it.
    std::string_view digits(balanceText);
    if (digits.empty()) return balanceText;
    bool negative = false;
    if (digits.front() == '-' || digits.front() == '+') {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // Anything but a number is shown as it is: there is nothing sound to cut from it.
    if (!AllDigits(digits)) return balanceText;
    // Leading zeros would otherwise be shown: 005.12K for 5123, 000 for 0.
    while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
    if (digits == "0") return "0";
    // The sign is kept apart so it never takes the place of a digit (-123 stays -123).
    const std::string sign = negative ? "-" : "";
    if (digits.size() <= 3) return sign + std::string(digits);
    const size_t groups = (digits.size() - 1) / 3;
    const size_t lead = digits.size() - 3 * groups;
    std::string out;
    out.reserve(sign.size() + lead + 5);
    out += sign;
    out.append(digits.substr(0, lead));
    out += '.';
    out.append(digits.substr(lead, 2));
    const int32_t rank = groups > 49 ? 0 : static_cast<int32_t>(groups);
    out.append(Suffix(rank));
    return out;
}

}  // namespace quill
