/** @file money_command.cpp `quillmore money`: the command line around the money-format answers. */
#include "app/money_command.h"

#include <iostream>
#include <optional>
#include <string_view>

#include "app/number_checks.h"
#include "economy/money_requests.h"

namespace quill::app {

namespace {

constexpr const char* kUsage =
    "Forms:\n"
    "  quillmore money VALUE RANK      two-decimal text, text without decimals and the full digits\n"
    "                                  of VALUE x 1000^RANK, tab-separated (VALUE may be negative)\n"
    "  quillmore money --count N       short text of a plain count (gems)\n"
    "  quillmore money --balance TEXT  short text of a stored cash balance\n"
    "  quillmore money -               requests from standard input, one a line:\n"
    "                                  'VALUE RANK', 'count N' or 'balance TEXT'; blank lines are skipped";

/** The value of `--name X` or `--name=X` when args is exactly that option; nothing otherwise. */
std::optional<std::string> OptionValue(const std::vector<std::string>& args, std::string_view name) {
    // Both forms must make up the whole argument list, so `--count 5 6` matches neither and ends
    // in the usage text.
    if (args.size() == 2 && args[0] == name) return args[1];
    // The length test comes first so that the character after the name exists. For `--count=5` the
    // name takes 7 characters, index 7 holds the equals sign and the value starts at index 8.
    // `--count=` gives an empty value, which still counts as given, and `--counter=5` fails
    // because index 7 holds an `e`.
    if (args.size() == 1 && args[0].size() > name.size() && args[0].compare(0, name.size(), name) == 0 &&
        args[0][name.size()] == '=')
        return args[0].substr(name.size() + 1);
    return std::nullopt;
}

// A single dash does not count, so negative values such as -5 pass as plain words.
bool LooksLikeLongOption(const std::string& s) { return s.size() > 2 && s.compare(0, 2, "--") == 0; }

// Answers go to out and complaints to err, so a script can read the answers alone; 2 is the exit
// code for bad arguments.
int Print(const MoneyAnswer& answer, std::ostream& out, std::ostream& err) {
    if (!answer.ok) {
        err << "quillmore money: " << answer.text << '\n';
        return 2;
    }
    out << answer.text << '\n';
    return 0;
}

// A bad line is reported and counted but does not stop the loop, so the requests after it are
// still answered.
int AnswerLines(std::istream& in, std::ostream& out, std::ostream& err) {
    int bad = 0;
    long lineNumber = 0;
    std::string line;
    while (std::getline(in, line)) {
        // Counted before blank lines are skipped, so the number in a complaint matches the line's
        // place in the input.
        ++lineNumber;
        if (IsBlankRequest(line)) continue;
        const MoneyAnswer answer = AnswerMoneyRequest(line);
        if (answer.ok) {
            out << answer.text << '\n';
        } else {
            err << "quillmore money: line " << lineNumber << ": " << answer.text << '\n';
            ++bad;
        }
    }
    // Pushes the answers out before the closing complaint, which goes to another stream.
    out.flush();
    if (bad > 0) {
        err << "quillmore money: " << bad << " of the request lines could not be answered\n";
        return 1;
    }
    return 0;
}

}  // namespace

MoneyCommand::MoneyCommand(CLI::App& parent)
    : sub_(parent.add_subcommand("money", "Money formats: how amounts, counts and balances are shown")) {
    // The words are read here rather than by the parser: a negative VALUE such as -5 would
    // otherwise be taken for an option.
    // Everything after `money` is handed over as it is (`--` included, which Answer skips).
    sub_->prefix_command();
    sub_->footer(std::string(kUsage) + "\n");
}

// Reached when the parser itself found the subcommand, for instance after a root option as in
// `--dev money 5 2`; remaining() then holds the words it left alone.
int MoneyCommand::Run() { return RunWith(sub_->remaining()); }

int MoneyCommand::RunWith(const std::vector<std::string>& args) {
    // Help is handled by hand because main() can come here without running the parser, which would
    // otherwise print it.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << sub_->help();
        return 0;
    }
    return Answer(args, std::cin, std::cout, std::cerr);
}

// Tries the forms from the most specific to the most general: `-`, the two named options, then two
// plain words. `--count 5` is also two words, so the option has to be tried before VALUE RANK.
int MoneyCommand::Answer(const std::vector<std::string>& rawArgs, std::istream& in, std::ostream& out,
                         std::ostream& err) {
    std::vector<std::string> args;
    for (const std::string& a : rawArgs)
        if (a != "--") args.push_back(a);
    if (args.size() == 1 && args[0] == "-") return AnswerLines(in, out, err);
    if (auto n = OptionValue(args, "--count")) return Print(AnswerCount(*n), out, err);
    if (auto text = OptionValue(args, "--balance")) return Print(AnswerBalance(*text), out, err);
    // Refusing long options here turns a mistyped `--cuont 5` into the usage text rather than a
    // strange VALUE.
    if (args.size() == 2 && !LooksLikeLongOption(args[0]) && !LooksLikeLongOption(args[1]))
        return Print(AnswerValueRank(args[0], args[1]), out, err);

    if (args.empty()) {
        err << "quillmore money: nothing to answer\n";
    } else {
        err << "quillmore money: cannot read the arguments:";
        for (const std::string& a : args) err << " " << ShortQuote(a);
        err << '\n';
    }
    err << kUsage << '\n';
    return 2;
}

}  // namespace quill::app
