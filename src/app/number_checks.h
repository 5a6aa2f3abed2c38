/** @file number_checks.h Checks for the numbers given on the command line, and short quotes of bad input. */
#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <string_view>

namespace quill::app {

/** At most the first 40 characters of text, quoted, with "..." when cut: bad input can be megabytes. */
std::string ShortQuote(std::string_view text);

/** A number that must be finite and between min and max (NaN and infinities are refused). */
CLI::Validator FiniteRange(double min, double max);

/** A whole number in plain decimal digits between min and max (no exponent, no fraction). */
CLI::Validator WholeRange(long long min, long long max);

/** The command-line error message, cut to a few lines so a huge argument is not echoed whole. */
std::string ShortFailureMessage(const CLI::App* app, const CLI::Error& error);

}  // namespace quill::app
