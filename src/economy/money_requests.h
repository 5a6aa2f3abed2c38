/** @file money_requests.h Answers to money-format questions: a request line in, an answer or error out. */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quill {

/** Either the output line (ok) or a message saying what is wrong with the request. */
struct MoneyAnswer {
    bool ok = false;
    std::string text;
};

/** The largest rank whose expansion is printed; beyond it the text would not fit in memory. */
inline constexpr int32_t kMaxExpandedRank = 100000;

/** Whole decimal number in the 32-bit range: optional sign, digits, nothing else. */
std::optional<int32_t> ParseInt32(std::string_view text);

/** "VALUE RANK": the two-decimal text, a tab, the text without decimals, a tab, the expansion. */
MoneyAnswer AnswerValueRank(std::string_view value, std::string_view rank);
/** "count N": the short text of a plain count. */
MoneyAnswer AnswerCount(std::string_view count);
/** "balance TEXT": the short text of a stored balance; TEXT must be a decimal integer. */
MoneyAnswer AnswerBalance(std::string_view text);

/** One request line: "VALUE RANK", "count N" or "balance TEXT", words split by blanks. */
MoneyAnswer AnswerMoneyRequest(std::string_view line);

/** Whether a request line holds nothing but blanks (such lines are skipped, not answered). */
bool IsBlankRequest(std::string_view line);

}  // namespace quill
