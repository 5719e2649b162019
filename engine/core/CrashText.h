#pragma once
// Text built inside the fatal-signal handler, where the allocator, stdio and
// the locale may be the very things that broke: a buffer the caller owns
// (on the stack or in static storage), filled by hand. What does not fit is
// dropped and remembered.
#include <cstddef>
#include <cstdint>
#include <string_view>

class CrashText {
public:
    CrashText(char* storage, size_t capacity) : data(storage), capacity(capacity) {}
    template <size_t N>
    explicit CrashText(char (&storage)[N]) : CrashText(storage, N) {}

    CrashText& Append(std::string_view text);
    CrashText& AppendDecimal(int64_t value);
    // Hexadecimal digits without a prefix, zero-padded to at least minDigits.
    CrashText& AppendHex(uint64_t value, int minDigits = 1, bool upperCase = false);

    void Clear() {
        length = 0;
        truncated = false;
    }
    std::string_view View() const { return {data, length}; }
    size_t Size() const { return length; }
    bool Truncated() const { return truncated; }

    CrashText(const CrashText&) = delete;
    CrashText& operator=(const CrashText&) = delete;

private:
    char* data;
    size_t capacity;
    size_t length = 0;
    bool truncated = false;
};
