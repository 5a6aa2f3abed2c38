/** @file fuzz_money_cli.cpp Fuzzing `quillmore money`: its words and its request lines on standard input. */
#include <spdlog/spdlog.h>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "app/money_command.h"

// Damaged input is logged by the game on every run; the fuzzer needs none of it.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    spdlog::set_level(spdlog::level::off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::ostringstream out, err;
    // The whole input as request lines.
    std::istringstream lines(input);
    quill::app::MoneyCommand::Answer({"-"}, lines, out, err);
    // Its first line as the command's words, split at blanks.
    std::vector<std::string> words;
    std::istringstream first(input.substr(0, input.find('\n')));
    for (std::string w; first >> w;) words.push_back(w);
    std::istringstream none;
    quill::app::MoneyCommand::Answer(words, none, out, err);
    return 0;
}
