/** @file std_compat.h The few C++20 library pieces the web build's standard library (emscripten's libc++
 * of clang 14) lacks, given by the compiler. The web build includes it into every file; elsewhere
 * the standard library has them. */
#pragma once

#include <version>

#if !defined(__cpp_lib_bit_cast)
#include <type_traits>

namespace std {
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
