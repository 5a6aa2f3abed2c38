/** @file fuzz_money_cli.cpp Fuzzing `quillmore money`: its words and its request lines on standard input. */
#include <spdlog/spdlog.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "app/money_command.h"

namespace {

/**
 * Takes what the command prints without keeping it: a line of answers can hold an expansion of
 * 300 000 digits, and copying every one into memory would cost more than answering. It keeps the
 * length of the longest line.
 */
class LineMeter : public std::streambuf {
  public:
    size_t Longest() const { return longest_; }

  protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        const char* end = s + n;
        for (const void* nl; (nl = std::memchr(s, '\n', static_cast<size_t>(end - s))) != nullptr;) {
            End(static_cast<size_t>(static_cast<const char*>(nl) - s));
            current_ = 0;
            s = static_cast<const char*>(nl) + 1;
        }
        End(static_cast<size_t>(end - s));
        return n;
    }
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            const char ch = traits_type::to_char_type(c);
            xsputn(&ch, 1);
        }
        return traits_type::not_eof(c);
    }

  private:
    void End(size_t more) {
        current_ += more;
        if (current_ > longest_) longest_ = current_;
    }
    size_t current_ = 0;
    size_t longest_ = 0;
};

/** Plain output, not measured (an expansion is as long as its rank asks). */
class Discard : public std::streambuf {
  protected:
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

// A message about a request line quotes a short prefix of it, however long the line.
constexpr size_t kLongestRequestError = 300;

}  // namespace

// Damaged input is logged by the game on every run; the fuzzer needs none of it.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    spdlog::set_level(spdlog::level::off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    Discard answers;
    std::ostream out(&answers);
    // The whole input as request lines.
    {
        LineMeter meter;
        std::ostream err(&meter);
        std::istringstream lines(input);
        quill::app::MoneyCommand::Answer({"-"}, lines, out, err);
        if (meter.Longest() > kLongestRequestError) __builtin_trap();
    }
    // Its first line as the command's words, split at blanks.
    std::vector<std::string> words;
    std::istringstream first(input.substr(0, input.find('\n')));
    for (std::string w; first >> w;) words.push_back(w);
    std::istringstream none;
    Discard messages;
    std::ostream err(&messages);
    quill::app::MoneyCommand::Answer(words, none, out, err);
    return 0;
}
