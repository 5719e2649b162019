/*
 * Formats printf-style text into a std::string, using a 400-byte stack buffer first and a buffer
 * sized from the reported length when that is too small.
 */
#include "engine/log/Format.h"

#include <cstdio>

std::string FormatV(const char* pattern, va_list args) {
    char buffer[400];
    va_list again;
    // The first vsnprintf uses up args; the copy lets the pattern be formatted a second time.
    va_copy(again, args);
    const int needed = std::vsnprintf(buffer, sizeof buffer, pattern, args);
    std::string out;
    if (needed < 0) {
        va_end(again);
        return out;
    }
    if (static_cast<size_t>(needed) < sizeof buffer) {
        out.assign(buffer, static_cast<size_t>(needed));
    } else {
        out.resize(static_cast<size_t>(needed) + 1);
        std::vsnprintf(out.data(), out.size(), pattern, again);
        out.resize(static_cast<size_t>(needed));
    }
    va_end(again);
    return out;
}

std::string FormatC(const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    std::string out = FormatV(pattern, args);
    va_end(args);
    return out;
}
