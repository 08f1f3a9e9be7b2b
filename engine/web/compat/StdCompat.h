#pragma once
// The C++20 pieces that libc++ 13 (Debian's emscripten) lacks and the game
// uses, filled in for the web build only; every web source gets this header
// first (cmake/WebLibraries.cmake). Each piece steps aside once the library
// has its own.
//   <coroutine>                  from <experimental/coroutine>
//   std::bit_cast                from the compiler's builtin
//   floating-point from_chars / to_chars (fixed, general) through the C library
//   std::ranges::find            over std::find

#ifdef __cplusplus

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <type_traits>
#include <utility>

#if !__has_include(<version>) || !defined(_LIBCPP_VERSION) || _LIBCPP_VERSION < 14000
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif

#include <bit>
#ifndef __cpp_lib_bit_cast
namespace std {
template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {
namespace compat_detail {

// strtod reads what from_chars reads for the fixed and general formats, plus a
// sign, hex, "inf" and "nan", which from_chars refuses.
template <class T>
from_chars_result FromChars(const char* first, const char* last, T& value, chars_format fmt) {
    std::string text(first, last);
    size_t n = 0;
    if (n < text.size() && text[n] == '-') ++n;
    const size_t digits = n;
    while (n < text.size() && (isdigit(static_cast<unsigned char>(text[n])) || text[n] == '.')) ++n;
    if (fmt != chars_format::fixed && n < text.size() && (text[n] == 'e' || text[n] == 'E')) {
        size_t e = n + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
        if (e < text.size() && isdigit(static_cast<unsigned char>(text[e]))) {
            n = e;
            while (n < text.size() && isdigit(static_cast<unsigned char>(text[n]))) ++n;
        }
    }
    text.resize(n);
    if (n == digits || text.find_first_of("0123456789") == std::string::npos) return {first, errc::invalid_argument};
    errno = 0;
    char* end = nullptr;
    const long double v = strtold(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    n = static_cast<size_t>(end - text.c_str());
    if (errno == ERANGE) return {first + n, errc::result_out_of_range};
    value = static_cast<T>(v);
    return {first + n, errc{}};
}

// The shortest text that reads back as the same value.
template <class T>
to_chars_result ToChars(char* first, char* last, T value, chars_format fmt) {
    char buf[512];
    int len = 0;
    for (int precision = fmt == chars_format::fixed ? 0 : 1; precision <= 40; ++precision) {
        len = snprintf(buf, sizeof buf, fmt == chars_format::fixed ? "%.*f" : "%.*g", precision,
                       static_cast<double>(value));
        if (static_cast<T>(strtod(buf, nullptr)) == value) break;
    }
    if (len < 0 || len > last - first) return {last, errc::value_too_large};
    memcpy(first, buf, static_cast<size_t>(len));
    return {first + len, errc{}};
}

}  // namespace compat_detail

inline from_chars_result from_chars(const char* f, const char* l, double& v,
                                    chars_format fmt = chars_format::general) {
    return compat_detail::FromChars(f, l, v, fmt);
}
inline from_chars_result from_chars(const char* f, const char* l, float& v,
                                    chars_format fmt = chars_format::general) {
    return compat_detail::FromChars(f, l, v, fmt);
}
inline to_chars_result to_chars(char* f, char* l, double v) {
    return compat_detail::ToChars(f, l, v, chars_format::general);
}
inline to_chars_result to_chars(char* f, char* l, double v, chars_format fmt) {
    return compat_detail::ToChars(f, l, v, fmt);
}
inline to_chars_result to_chars(char* f, char* l, float v) {
    return compat_detail::ToChars(f, l, v, chars_format::general);
}
inline to_chars_result to_chars(char* f, char* l, float v, chars_format fmt) {
    return compat_detail::ToChars(f, l, v, fmt);
}

namespace ranges {
struct FindFn {
    template <class Range, class T>
    auto operator()(Range&& r, const T& value) const {
        return std::find(std::begin(r), std::end(r), value);
    }
};
inline constexpr FindFn find{};
}  // namespace ranges
}  // namespace std
#endif

#endif  // __cplusplus
