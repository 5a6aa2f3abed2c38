/** @file float_chars.h Floating-point numbers to and from text as std::to_chars and std::from_chars give
 * them, also where the standard library has only their integer forms (the web build's libc++). */
#pragma once

#include <charconv>

namespace quill::device {

/** The shortest text that reads back as the same float ("1.5", "12", "1e+20", "nan"). */
std::to_chars_result FloatToChars(char* first, char* last, float value);

/** Reads a number in the C locale: no leading space or "+", no hexadecimal unless asked for. */
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value,
                                      std::chars_format format = std::chars_format::general);
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value,
                                      std::chars_format format = std::chars_format::general);

}  // namespace quill::device
