/** @file formulas_command.cpp `quillmore formulas`. */
#include "app/formulas_command.h"

#include <cmath>
#include <iostream>
#include <string>

namespace quill::app {
namespace {

/** A factor of the save must be a finite number above zero; nan, inf and 0 price nothing sensible. */
CLI::Validator PositiveFactor() {
    return CLI::Validator(
        [](std::string& input) -> std::string {
            float v = 0.0f;
            // The isfinite test is needed beside the comparison: NaN compares false with
            // everything, so `v <= 0` alone would let it through.
            if (!CLI::detail::lexical_cast(input, v) || !std::isfinite(v) || v <= 0.0f)
                return "must be a finite number above 0, got '" + input + "'";
            return {};
        },
        "FLOAT>0");
}

/** FirstPrestige is a flag: only 0 or 1 mean something to the prices. */
CLI::Validator ZeroOrOne() {
    return CLI::Validator(
        [](std::string& input) -> std::string {
            // Compares the text, not a parsed number, so spellings such as `01`, `1.0` or `true`
            // are refused too.
            if (input == "0" || input == "1") return {};
            return "must be 0 or 1, got '" + input + "'";
        },
        "0|1");
}

/** A stored upgrade level: a whole number within the levels the game stores. */
CLI::Validator StoredLevel(int32_t last) {
    // The limit is captured by value because the validator runs during parsing, long after this
    // call has returned. With last = 25, both 1 and 25 pass, while 0, 26 and 2.5 are refused.
    return CLI::Validator(
        [last](std::string& input) -> std::string {
            int32_t v = 0;
            if (!CLI::detail::lexical_cast(input, v) || v < 1 || v > last)
                return "must be a whole number from 1 to " + std::to_string(last) + ", got '" + input + "'";
            return {};
        },
        "1.." + std::to_string(last));
}

}  // namespace

FormulasCommand::FormulasCommand(CLI::App& parent)
    : sub_(parent.add_subcommand(
          "formulas",
          "Print the balancing sheet: every price and progression formula of every city, as CSV")) {
    // Each option writes straight into a member of state_, so an option left out keeps the default
    // of FormulasSheetState. capture_default_str reads that default at this moment, for the help
    // text.
    sub_->add_option("--world-curve", state_.worldCurve, "Stored WorldCurve, the price curve factor")
        ->capture_default_str()
        ->check(PositiveFactor());
    sub_->add_option("--overall-profit", state_.overallProfit,
                     "Stored OverallProfit (1 + 0.02 per prestige taken)")
        ->capture_default_str()
        ->check(PositiveFactor());
    sub_->add_option(
            "--first-prestige", state_.firstPrestige,
            "Stored FirstPrestige: 1 once a prestige was paid with gems, 0 before (prestige is free)")
        ->capture_default_str()
        ->check(ZeroOrOne());
    sub_->add_option("--income-level", state_.incomeLevel,
                     "Stored fare price level (,IncomeMultiplier) of every city, for the earnings rows")
        ->capture_default_str()
        ->check(StoredLevel(25));
    // The limit differs from the fare level's: 23 is the highest speed level taken here, against
    // 25 above.
    sub_->add_option("--speed-level", state_.speedLevel,
                     "Stored speed level (,Speed) of every city, for the earnings rows")
        ->capture_default_str()
        ->check(StoredLevel(23));
}

int FormulasCommand::Run() {
    WriteFormulasSheet(std::cout, state_);
    // Output is buffered, so a full disk or a closed pipe may show only on the flush. Testing the
    // stream before it could report success for a sheet that was cut short.
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "formulas: could not write the sheet to standard output\n";
        return 1;
    }
    return 0;
}

}  // namespace quill::app
