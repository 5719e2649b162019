#pragma once
// printf-style formatting into a std::string. Strings may be passed as
// std::string; they are handed to the pattern as their characters.
#include <cstdarg>
#include <string>
#include <type_traits>

std::string FormatV(const char* pattern, va_list args);
std::string FormatC(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

namespace tarn::detail {
template <typename T>
decltype(auto) FormatArg(const T& value) {
    if constexpr (std::is_same_v<std::decay_t<T>, std::string>)
        return value.c_str();
    else if constexpr (std::is_same_v<std::decay_t<T>, float>)
        return static_cast<double>(value);
    else
        return (value);
}
}  // namespace tarn::detail

// Fills the pattern with the values. Any length is safe: a text longer than
// the 400-byte working buffer is formatted again into a buffer of its size.
template <typename... Args>
std::string Format(const char* pattern, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatC("%s", pattern);
    } else {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
        return FormatC(pattern, tarn::detail::FormatArg(args)...);
#pragma GCC diagnostic pop
    }
}
