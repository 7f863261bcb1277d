#pragma once
// Included first in every file of the web build: Debian's emscripten (3.1.6) ships libc++ 13,
// which lacks two things of C++20 and C++17 that the engine's writers use. Only that libc++ gets
// these; a later one has its own.
#include <charconv>
#include <cstdio>
#include <system_error>
#include <version>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {

// clang 14 has the builtin that later libc++ implements std::bit_cast with.
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}

// Fixed notation with so many decimals, what the pages' charts write: the C library's printf
// (musl's), which rounds the exact binary value correctly, as to_chars does.
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format,
                                int precision) {
  if (format != chars_format::fixed) return {last, errc::invalid_argument};
  const int written =
      std::snprintf(first, static_cast<size_t>(last - first), "%.*f", precision, value);
  if (written < 0 || written >= last - first) return {last, errc::value_too_large};
  return {first + written, errc{}};
}

}  // namespace std
#endif
