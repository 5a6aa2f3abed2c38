/** @file money_requests.cpp Parsing and answering the money-format questions of the money tool. */
#include "economy/money_requests.h"

#include <charconv>
#include <vector>

#include "economy/costs_data.h"
#include "economy/money_value.h"

namespace quill {

namespace {

// Turns one line of text into a money-format answer or an error message. AnswerMoneyRequest splits
// the line into words and chooses a handler by the first one; the handler checks its arguments,
// then has CostsData, and for a value with a rank also ExpansionText, write the text. Bad input
// comes back as a MoneyAnswer with ok false and the reason in text. The words are views into the
// caller's line, so that text must stay alive until the answer is built.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    words.reserve(2);  // a request has two words
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        size_t start = i;
        while (i < line.size() && !IsBlank(line[i])) ++i;
        // Trailing blanks would otherwise add an empty word: for "5 3 " the last pass skips the
        // blank and ends with start and i both at the end of the line.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

bool IsDigitString(std::string_view s) {
    // A lone "-" or "+" arrives here empty once its caller has removed the sign, and must not pass
    // as a number.
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

MoneyAnswer Error(std::string message) { return {false, std::move(message)}; }

/** A word of a request as quoted in a message: at most its first 40 characters. */
std::string Quoted(std::string_view word) {
    if (word.size() <= 40) return "'" + std::string(word) + "'";
    return "'" + std::string(word.substr(0, 40)) + "...' (" + std::to_string(word.size()) + " characters)";
}

/** Says why a word is not a 32-bit number: not a number at all, or out of range. */
std::string Int32Problem(std::string_view what, std::string_view word) {
    std::string_view digits = word;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
    // Callers come here after ParseInt32 has failed, so a word of digits alone can only have
    // failed by its size: "2147483648" is out of range, while "12a" and "+-5" are not whole
    // numbers.
    if (IsDigitString(digits))
        return std::string(what) + " " + Quoted(word) +
               " is outside the 32-bit range (-2147483648 to 2147483647)";
    return std::string(what) + " " + Quoted(word) + " is not a whole number";
}

constexpr std::string_view kForms = "expected 'VALUE RANK', 'count N' or 'balance TEXT'";

}  // namespace

std::optional<int32_t> ParseInt32(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // std::from_chars takes a minus but no plus, so the plus is removed by hand; without this
        // test "+-5" would then read as -5.
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    int32_t out = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // Parsing stops at the first character that does not fit, so "12a" yields 12 without an error;
    // only ptr at the end proves the whole word was used.
    if (ec != std::errc{} || ptr != end) return std::nullopt;
    return out;
}

MoneyAnswer AnswerValueRank(std::string_view value, std::string_view rank) {
    const auto v = ParseInt32(value);
    if (!v) return Error(Int32Problem("value", value));
    const auto r = ParseInt32(rank);
    if (!r) return Error(Int32Problem("rank", rank));
    // Tested before ExpansionText runs, since that appends three zeros per rank, 300000 of them at
    // the limit. Negative ranks pass and append none.
    if (*r > kMaxExpandedRank)
        return Error("rank " + std::to_string(*r) + " is too large to write out (at most " +
                     std::to_string(kMaxExpandedRank) + ")");
    const MoneyValue m{*v, *r};
    return {true,
            CostsData::MoneyToString(m) + '\t' + CostsData::MoneyToStringNoDot(m) + '\t' + ExpansionText(m)};
}

MoneyAnswer AnswerCount(std::string_view count) {
    const auto n = ParseInt32(count);
    if (!n) return Error(Int32Problem("count", count));
    // The tool's answers are data for scripts and tests: the same "." on every machine.
    return {true, CostsData::MoneyToString(*n, ".")};
}

MoneyAnswer AnswerBalance(std::string_view text) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '-') digits.remove_prefix(1);
    // Only the form is checked, so a balance may have more digits than 32 bits hold. Unlike
    // ParseInt32, this refuses a leading plus.
    if (!IsDigitString(digits))
        return Error("balance " + Quoted(text) + " is not a decimal integer (digits, optionally after '-')");
    return {true, CostsData::MoneyStringOf(std::string(text))};
}

MoneyAnswer AnswerMoneyRequest(std::string_view line) {
    const std::vector<std::string_view> words = SplitWords(line);
    if (words.empty()) return Error(std::string("empty request; ") + std::string(kForms));
    // Tested before the word count so that a bare "count" gets an error naming the keyword. The
    // match is case-sensitive: "Count 5" is read as a value and a rank, and fails on the value.
    if (words[0] == "count" || words[0] == "balance") {
        if (words.size() != 2)
            return Error(Quoted(words[0]) + " takes exactly one argument; " + std::string(kForms));
        return words[0] == "count" ? AnswerCount(words[1]) : AnswerBalance(words[1]);
    }
    if (words.size() != 2) {
        std::string shown(line);
        while (!shown.empty() && IsBlank(shown.back())) shown.pop_back();
        return Error("cannot read " + Quoted(shown) + "; " + std::string(kForms));
    }
    return AnswerValueRank(words[0], words[1]);
}

bool IsBlankRequest(std::string_view line) {
    for (char c : line)
        if (!IsBlank(c)) return false;
    return true;
}

}  // namespace quill
