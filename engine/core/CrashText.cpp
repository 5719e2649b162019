/*
 * Formats text and integers by hand into the caller's fixed buffer, cutting at capacity and
 * marking the cut, so the crash handler can build its report without the allocator or stdio.
 */
#include "engine/core/CrashText.h"

CrashText& CrashText::Append(std::string_view text) {
    size_t count = text.size();
    // What does not fit is dropped, and truncated stays set until Clear.
    if (count > capacity - length) {
        count = capacity - length;
        truncated = true;
    }
    for (size_t i = 0; i < count; ++i)
        data[length + i] = text[i];
    length += count;
    return *this;
}

CrashText& CrashText::AppendDecimal(int64_t value) {
    char digits[24];
    size_t at = sizeof digits;
    // Work on the magnitude as unsigned so that the smallest value negates.
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    // A do-while so that zero still writes one digit.
    do {
        digits[--at] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        digits[--at] = '-';
    return Append({digits + at, sizeof digits - at});
}

CrashText& CrashText::AppendHex(uint64_t value, int minDigits, bool upperCase) {
    const char* alphabet = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    char digits[16];
    int count = 0;
    do {
        digits[15 - count++] = alphabet[value & 0xF];
        value >>= 4;
    } while (value != 0);
    // Zeros are appended first: for 0x1f with minDigits 8, six zeros and then "1f" give
    // "0000001f".
    for (int pad = count; pad < minDigits && pad < 16; ++pad)
        Append("0");
    return Append({digits + 16 - count, static_cast<size_t>(count)});
}
