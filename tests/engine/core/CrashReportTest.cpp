/*
 * Exercises the crash-report writer from the inside. CrashText builds text in a fixed caller-owned
 * buffer: it formats hex and decimal digits itself, and it drops whatever does not fit.
 * WriteCrashReportHeader combines the build date, the values registered through
 * SetCrashReportValues, and the exception code and address. AppendBacktraceLine reshapes one
 * symbol line of the `module(symbol+offset)[address]` form. WriteBacktrace resolves real addresses
 * with dladdr once PrepareCrashReport has run. The two helpers wrap a stack buffer in a fresh
 * CrashText and copy its view out, so each call starts from empty text.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdint>
#include <string>

#include "engine/core/BuildInfo.h"
#include "engine/core/CrashReport.h"
#include "engine/core/CrashText.h"

namespace {
// The 4096-byte buffer is far larger than any header built here, so any cut in the result comes
// from the writer and not from the buffer. For example, the 600-character level below comes back
// as 512 characters.
std::string Header(uint32_t code, uintptr_t address) {
    char storage[4096];
    CrashText text(storage);
    WriteCrashReportHeader(text, code, address);
    return std::string(text.View());
}

// Builds a single backtrace line into its own 512-byte buffer, which holds every expected line
// below in full.
std::string FrameLine(int index, const std::string& symbolsLine, uintptr_t address) {
    char storage[512];
    CrashText text(storage);
    AppendBacktraceLine(text, index, symbolsLine, address);
    return std::string(text.View());
}
}  // namespace

TEST(CrashText, FormatsNumbersByHand) {
    struct Case {
        uint64_t value;
        int minDigits;
        bool upper;
        const char* expected;
    };
    // minDigits is a minimum, not a width. Shorter values are padded with zeros, and longer ones
    // keep every digit: 0x123456789A at 8 digits gives all 10. upper only chooses the case of a to
    // f.
    const Case hex[] = {
        {0, 1, false, "0"},
        {0xC0000005, 8, false, "c0000005"},
        {0x1234, 8, false, "00001234"},
        {0x123456789A, 8, false, "123456789a"},
        {0x7FC798C91344, 16, true, "00007FC798C91344"},
        {UINT64_MAX, 16, false, "ffffffffffffffff"},
    };
    for (const Case& c : hex) {
        char storage[32];
        CrashText text(storage);
        EXPECT_EQ(text.AppendHex(c.value, c.minDigits, c.upper).View(), c.expected);
    }
    // INT64_MIN has no positive int64 counterpart, so this case checks that the digits of the most
    // negative value come out whole.
    const std::pair<int64_t, const char*> decimal[] = {
        {0, "0"}, {7, "7"}, {-1, "-1"}, {2147483647, "2147483647"}, {INT64_MIN, "-9223372036854775808"}};
    for (const auto& [value, expected] : decimal) {
        char storage[32];
        CrashText text(storage);
        EXPECT_EQ(text.AppendDecimal(value).View(), expected);
    }
}

// Eight bytes hold exactly "01234567", and View() returns all eight, so no byte is kept back for a
// terminator.
TEST(CrashText, DropsWhatDoesNotFit) {
    char storage[8];
    CrashText text(storage);
    text.Append("0123").AppendDecimal(4567);
    // Filling the buffer to its last byte does not count as truncation; only a later append that
    // has to drop text does.
    EXPECT_FALSE(text.Truncated());
    text.Append("89").AppendHex(0xAB);
    // Both "89" and the hex digits are dropped, and the text already written stays as it was.
    EXPECT_EQ(text.View(), "01234567");
    EXPECT_TRUE(text.Truncated());
}

TEST(CrashReport, HeaderNamesTheExceptionAndTheGameValues) {
    std::string palette = "pallet:1.txt";
    std::string level = "none";
    int32_t player = 1;
    // The struct holds pointers, so the locals must outlive every header written from them. That
    // holds here until SetCrashReportValues({}) below.
    SetCrashReportValues({&palette, &level, &player});
    // The code 0xC0000005 maps to a name, and the address 0x1234 is padded to 8 lowercase hex
    // digits.
    EXPECT_EQ(Header(0xC0000005, 0x1234),
              std::string("== application crashed\nbuild date: ") + BuildDate() +
                  "\npallete: pallet:1.txt\nlevel: none\nPlayerId: 1\n"
                  "exception: Access violation (0xc0000005)\nexception address: 0x00001234\n  backtrace:\n");

    // The values are read when the report is written, not when they are set.
    level = std::string(600, 'x');
    player = -2;
    // The level line is capped at 512 characters, and a code with no name is written as "Unknown
    // exception".
    const std::string later = Header(0x12345678, 0x123456789A);
    EXPECT_NE(later.find("\nlevel: " + std::string(512, 'x') + "\nPlayerId: -2\n"), std::string::npos);
    EXPECT_NE(later.find("exception: Unknown exception (0x12345678)\nexception address: 0x123456789a\n"),
              std::string::npos);
    // ExceptionName gives the text that the header puts before the code in parentheses.
    EXPECT_STREQ(ExceptionName(0xC00000FD), "Stack overflow");
    EXPECT_STREQ(ExceptionName(0xC0000094), "Integer divide by zero");

    // Nothing set: the lines stay, empty.
    SetCrashReportValues({});
    // With no pointers set, the string lines are written empty and PlayerId is written as 0. A
    // zero address still produces the header.
    EXPECT_NE(Header(0xC0000005, 0).find("\npallete: \nlevel: \nPlayerId: 0\nexception: "), std::string::npos);
}

TEST(CrashReport, FrameLinesFollowTheReportsLayout) {
    struct Case {
        const char* symbolsLine;
        const char* expected;
    };
    // The address in brackets always comes from the address argument, as 16 uppercase hex digits,
    // never from the text. The text in front of it is kept as module(symbol+offset) when a symbol
    // and a plus sign are present. An empty symbol, as in "(+0x113a)", or a minus displacement
    // leaves only the module. Text with no module, or text that is cut off, gives "Unknown". A
    // path that itself contains parentheses and brackets still comes through whole.
    const Case cases[] = {
        {"/lib/libc.so.6(__write+0x4)[0x7fc798c91344]\n", "    3: /lib/libc.so.6(__write+0x4) [0x00007FC798C91344]\n"},
        {"./kestrun(+0x113a)[0x7fc798c91344]\n", "    3: ./kestrun [0x00007FC798C91344]\n"},
        {"[0x7fc798c91344]\n", "    3: Unknown [0x00007FC798C91344]\n"},
        {"/opt/a (b)[c]/x.so(_Z1fv+0x1f)[0x7fc798c91344]\n",
         "    3: /opt/a (b)[c]/x.so(_Z1fv+0x1f) [0x00007FC798C91344]\n"},
        // printf's "%#lx" writes a zero displacement without its prefix.
        {"/lib/x.so(start+0x0)[0x7fc798c91344]\n", "    3: /lib/x.so(start+0) [0x00007FC798C91344]\n"},
        {"/lib/x.so(start-0x10)[0x7fc798c91344]\n", "    3: /lib/x.so [0x00007FC798C91344]\n"},
        // Cut short or missing altogether: the address alone.
        {"/lib/very/long/path(symbol+0x", "    3: Unknown [0x00007FC798C91344]\n"},
        {"", "    3: Unknown [0x00007FC798C91344]\n"},
    };
    // Index 3 is written after four spaces and followed by a colon, as in the report.
    for (const Case& c : cases)
        EXPECT_EQ(FrameLine(3, c.symbolsLine, 0x7FC798C91344), c.expected) << c.symbolsLine;
}

TEST(CrashReport, BacktraceNamesModulesAndSymbolsOfRealAddresses) {
    // PrepareCrashReport is called before WriteBacktrace, as in the crash handler's setup.
    PrepareCrashReport();
    int onTheStack = 0;
    // Frame 0 points 4 bytes into write, so dladdr can name its module and symbol. Frame 1 is a
    // stack address that no module covers, so it is written as "Unknown".
    void* frames[] = {reinterpret_cast<char*>(&write) + 4, &onTheStack};
    char storage[4096];
    CrashText text(storage);
    WriteBacktrace(text, frames, 2);

    Dl_info info {};
    // These checks make sure the expected line has a real module and symbol name to compare with.
    ASSERT_NE(dladdr(frames[0], &info), 0);
    ASSERT_NE(info.dli_sname, nullptr);
    char expected[1024];
    // The expected line uses "%#0lx" for the offset, which is write's address subtracted from
    // frame 0. A zero offset would therefore print without its prefix, matching the "+0" case
    // above.
    std::snprintf(expected, sizeof expected, "    0: %s(%s+%#0lx) [0x%016lX]\n    1: Unknown [0x%016lX]\n",
                  info.dli_fname, info.dli_sname,
                  static_cast<unsigned long>(static_cast<char*>(frames[0]) - static_cast<char*>(info.dli_saddr)),
                  reinterpret_cast<unsigned long>(frames[0]), reinterpret_cast<unsigned long>(frames[1]));
    EXPECT_EQ(text.View(), expected);
}
