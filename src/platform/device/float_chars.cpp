/** @file float_chars.cpp The standard's floating-point conversions, or the C library's where it has none. */
#include "platform/device/float_chars.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>

namespace quill::device {

// libstdc++ (the desktop) has the floating-point forms; emscripten's libc++ of clang 14 does not.
#if defined(__cpp_lib_to_chars)

std::to_chars_result FloatToChars(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value,
                                      std::chars_format format) {
    return std::from_chars(first, last, value, format);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value,
                                      std::chars_format format) {
    return std::from_chars(first, last, value, format);
}

#else

namespace {

std::to_chars_result Copy(char* first, char* last, const std::string& text) {
    if (static_cast<size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc{}};
}

std::string Printed(const char* format, int precision, double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, precision, value);
    return buf;
}

template <typename T>
std::from_chars_result Read(const char* first, const char* last, T& value, std::chars_format format) {
    const std::string text(first, last);
    const char* s = text.c_str();
    const char* digits = s + (*s == '-' ? 1 : 0);
    const bool hex = digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
    if (text.empty() || *digits == '+' || *digits == '-' || *digits == ' ' ||
        (*digits >= '\t' && *digits <= '\r'))
        return {first, std::errc::invalid_argument};
    // What the standard form reads: a fixed number has no exponent, and "0x1" is the number 0 and
    // then an "x".
    std::string accepted = text;
    if (format == std::chars_format::fixed) accepted = text.substr(0, text.find_first_of("eE"));
    if (hex && format != std::chars_format::hex)
        accepted = text.substr(0, static_cast<size_t>(digits - s) + 1);
    char* end = nullptr;
    errno = 0;
    // Read straight into the type: a float read through a double may round twice.
    T read;
    if constexpr (std::is_same_v<T, float>)
        read = std::strtof(accepted.c_str(), &end);
    else
        read = std::strtod(accepted.c_str(), &end);
    if (end == accepted.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - accepted.c_str());
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = read;
    return {stop, std::errc{}};
}

}  // namespace

std::to_chars_result FloatToChars(char* first, char* last, float value) {
    if (value != value || value - value != 0) return Copy(first, last, Printed("%.*g", 1, value));
    // The fewest significant digits that read back as the same float, then whichever of the fixed and
    // the scientific forms is shorter (fixed on a tie), as std::to_chars chooses.
    for (int digits = 1; digits <= 9; ++digits) {
        const std::string scientific = Printed("%.*e", digits - 1, value);
        if (std::strtof(scientific.c_str(), nullptr) != value) continue;
        const int exponent = std::atoi(scientific.c_str() + scientific.find('e') + 1);
        const int decimals = digits - 1 - exponent > 0 ? digits - 1 - exponent : 0;
        const std::string fixed = Printed("%.*f", decimals, value);
        return Copy(first, last, fixed.size() <= scientific.size() ? fixed : scientific);
    }
    return Copy(first, last, Printed("%.*g", 9, value));
}

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value,
                                      std::chars_format format) {
    return Read(first, last, value, format);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value,
                                      std::chars_format format) {
    return Read(first, last, value, format);
}

#endif

}  // namespace quill::device
