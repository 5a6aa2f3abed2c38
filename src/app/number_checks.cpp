/** @file number_checks.cpp Command-line numbers: parsed strictly, finite, in range. */
#include "app/number_checks.h"

#include <charconv>
#include <cmath>

#include "platform/device/float_chars.h"

namespace quill::app {

// Checks the numbers typed on the command line and keeps the error messages short. The two range
// functions build CLI::Validators that return an empty string for a good word and a message for a
// bad one. A number must use up the whole word, and both limits are allowed values. The refused
// word is echoed through ShortQuote, while ShortFailureMessage caps the finished message,
// including errors raised by CLI11 itself.
std::string ShortQuote(std::string_view text) {
    constexpr size_t kShown = 40;
    if (text.size() <= kShown) return "'" + std::string(text) + "'";
    return "'" + std::string(text.substr(0, kShown)) + "...' (" + std::to_string(text.size()) +
           " characters)";
}

CLI::Validator FiniteRange(double min, double max) {
    return CLI::Validator(
        [min, max](std::string& input) -> std::string {
            double v = 0;
            const char* end = input.data() + input.size();
            auto [ptr, ec] = quill::device::FloatFromChars(input.data(), end, v);
            if (input.empty() || ec != std::errc{} || ptr != end)
                return "must be a number, got " + ShortQuote(input);
            // The isfinite test has to stay: every comparison with NaN is false, so the two range
            // tests alone would let NaN through.
            if (!std::isfinite(v) || v < min || v > max)
                return "must be a finite number from " + CLI::detail::to_string(min) + " to " +
                       CLI::detail::to_string(max) + ", got " + ShortQuote(input);
            return {};
        },
        "NUMBER in [" + CLI::detail::to_string(min) + " - " + CLI::detail::to_string(max) + "]");
}

CLI::Validator WholeRange(long long min, long long max) {
    return CLI::Validator(
        [min, max](std::string& input) -> std::string {
            long long v = 0;
            const char* end = input.data() + input.size();
            auto [ptr, ec] = std::from_chars(input.data(), end, v);
            // For "1e3" from_chars stops at the "e", so ptr is not end and the word is refused; a
            // number too big for long long is refused through ec.
            if (input.empty() || ec != std::errc{} || ptr != end || v < min || v > max)
                return "must be a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                       ", got " + ShortQuote(input);
            return {};
        },
        "INT in [" + std::to_string(min) + " - " + std::to_string(max) + "]");
}

std::string ShortFailureMessage(const CLI::App* app, const CLI::Error& error) {
    std::string message = CLI::FailureMessage::simple(app, error);
    constexpr size_t kLongest = 400;
    if (message.size() > kLongest) message = message.substr(0, kLongest) + "...\n";
    return message;
}

}  // namespace quill::app
