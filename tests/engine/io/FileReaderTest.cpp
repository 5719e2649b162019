/*
 * Checks FileReader, which reads text numbers, zero-ended strings and raw bytes either from an
 * open stream or from a copy loaded into memory, and the free helpers ReadAllFromRW,
 * OpenRegularFile and IsResourceAddress. Files are written into the base folder through the test
 * helpers and opened by name, so every path the code logs is GetBasePath of that name. Failures
 * are checked by what is printed to stdout or left as SDL's error text.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <filesystem>

#include "engine/io/BasePath.h"
#include "engine/io/FileReader.h"
#include "engine/log/Format.h"
#include "tests/support/TestFiles.h"

namespace {
// A reader over a memory copy of the text.
std::unique_ptr<FileReader> MemoryReader(const std::string& text) {
    // Written first, then opened by its name in the base folder; the EXPECT records a failed load
    // but the reader is still returned.
    tarn::test::WriteText("data.txt", text);
    auto reader = std::make_unique<FileReader>(true, "data.txt");
    EXPECT_TRUE(reader->LoadToMemory());
    return reader;
}
}  // namespace

TEST(FileReader, ReadIntTable) {
    // Positions count the 0 the memory copy ends with: the three reads of "1 22 333" end at 9, one
    // past the 8 text bytes. With skip set, non-digits before a number are passed over, the '-'
    // among them, so "ab-7;x" gives 7 and stops after the ';' at 5; without skip, "x5" gives 0 and
    // consumes only the x.
    struct Case {
        std::string text;
        bool skip;
        std::vector<int32_t> results;
        uint64_t positionAfter;
    };
    const Case cases[] = {
        {"12", false, {12, -1}, 3},          // the terminating 0 ends the number
        {"ab-7;x", true, {7}, 5},            // no sign; the ';' is consumed
        {"x5", false, {0}, 1},               // only the x is consumed
        {"1 22 333", false, {1, 22, 333}, 9},
        {"", true, {-1}, 1},
        {"99999999999999", false, {INT32_MAX}, 15},  // saturates, never overflows
    };
    for (const Case& c : cases) {
        auto reader = MemoryReader(c.text);
        for (int32_t expected : c.results)
            EXPECT_EQ(reader->ReadInt(c.skip), expected) << c.text;
        // The position after the last read shows how many bytes all reads consumed together.
        EXPECT_EQ(reader->GetPosition(), c.positionAfter) << c.text;
    }
}

TEST(FileReader, ReadIntOnClosedReaderEnds) {
    FileReader reader;
    // A reader that was never opened gives -1, the same value as the end of data.
    EXPECT_EQ(reader.ReadInt(true), -1);
}

TEST(FileReader, StringsBytesAndPastEndInBothModes) {
    // Built with an explicit length so the embedded 0 stays in the string.
    const std::string text("AB\0XY", 5);
    for (bool inMemory : {false, true}) {
        tarn::test::WriteText("s.bin", text);
        FileReader reader(true, "s.bin");
        ASSERT_TRUE(reader.IsOpen());
        if (inMemory) {
            ASSERT_TRUE(reader.LoadToMemory());
        }
        // GetSize counts only the file's five bytes, in memory mode too.
        EXPECT_EQ(reader.GetSize(), 5u);
        EXPECT_EQ(reader.ReadString(), "AB");
        EXPECT_EQ(reader.ReadString(), "XY");
        EXPECT_EQ(reader.ReadString(), "");
        reader.Seek(1);
        char buffer[16] = {};
        // Sixteen bytes are asked for, but only the four left after Seek(1) come back, and the
        // count says so.
        EXPECT_EQ(reader.ReadBytes(buffer, sizeof buffer), 4u);
        EXPECT_EQ(std::string(buffer, 4), std::string("B\0XY", 4));
        EXPECT_EQ(reader.ReadU8(), 0);  // at size: the terminator or a failed read
        EXPECT_EQ(reader.ReadU8(), 0);  // past the end
        // Past the end ReadByte differs by mode, 255 from memory and 0 from the stream, and the
        // test pins both.
        EXPECT_EQ(reader.ReadByte(), inMemory ? 255 : 0);
    }
}

TEST(FileReader, CopyDataAndReadAllFromRW) {
    auto reader = MemoryReader("hey");
    // The copy holds the loaded bytes followed by a 0.
    auto copy = reader->CopyData();
    ASSERT_TRUE(copy);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(copy.get()), 4), std::string("hey\0", 4));
    FileReader closed;
    EXPECT_FALSE(closed.CopyData());

    SDL_RWops* rw = SDL_RWFromConstMem("12345", 5);
    SDL_RWseek(rw, 3, RW_SEEK_SET);  // wherever the stream stands: all of it
    uint64_t length = 0;
    auto all = ReadAllFromRW(rw, length);
    // The length counts the added 0: five data bytes plus one, and all[5] is that 0.
    EXPECT_EQ(length, 6u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(all.get())), "12345");
    EXPECT_EQ(all[5], 0);
    SDL_RWclose(rw);
    // A null stream gives no buffer.
    EXPECT_FALSE(ReadAllFromRW(nullptr, length));

    // A stream that claims more than any file of the game holds is not read
    // whole, and asks for no such buffer.
    SDL_RWops* boasting = SDL_AllocRW();
    // Captureless lambdas convert to the plain function pointers SDL_RWops holds; this stream
    // claims INT64_MAX bytes but reads none.
    boasting->size = [](SDL_RWops*) -> Sint64 { return INT64_MAX; };
    boasting->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return 0; };
    boasting->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    EXPECT_FALSE(ReadAllFromRW(boasting, length));
    EXPECT_EQ(length, 0u);
    // Freed with SDL_FreeRW, since no close function was set.
    SDL_FreeRW(boasting);
}

TEST(FileReader, MissingFilesAndFolders) {
    struct Case {
        std::string path;
        bool report;
        std::string logged;  // printf pattern with the full path as %s
    };
    // A folder and a named pipe in the base folder exist but are no regular files.
    std::filesystem::create_directories(GetBasePath("adir"));
    // A pipe is no file: opening it must neither wait for a writer nor read.
    ASSERT_EQ(::mkfifo(GetBasePath("apipe").c_str(), 0600), 0);
    const Case cases[] = {
        {"missing.txt", true, "Cannost locate %s\n"},
        {"missing.txt", false, ""},
        {"adir", true, "File %s is a dir\n"},
        {"", true, "File %s is a dir\n"},  // the base folder itself
        {"apipe", true, "Cannost locate %s\n"},
        {"ui:missing.txt", true, "Cannost locate %s\n"},  // colon at index 2: a plain path
    };
    for (const Case& c : cases) {
        FileReader reader;
        testing::internal::CaptureStdout();
        // A fresh reader per case; with report false the failure prints nothing.
        EXPECT_FALSE(reader.Open(c.path, c.report, true));
        // The logged line names the full path, so the pattern is filled with GetBasePath of the
        // case's path.
        const std::string expected = c.logged.empty() ? "" : Format(c.logged.c_str(), GetBasePath(c.path));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), expected) << c.path;
        EXPECT_FALSE(reader.IsOpen());
    }
}

TEST(FileReader, OnlyRegularFilesOpenAsStreams) {
    tarn::test::WriteText("plain.txt", "abc");
    std::filesystem::create_directories(GetBasePath("afolder"));
    ASSERT_EQ(::mkfifo(GetBasePath("afifo").c_str(), 0600), 0);
    // A symlink to /dev/zero, a device that never ends, must be refused like the pipe.
    std::filesystem::create_symlink("/dev/zero", GetBasePath("azero"));
    SDL_RWops* plain = OpenRegularFile(GetBasePath("plain.txt"));
    ASSERT_NE(plain, nullptr);
    uint64_t length = 0;
    EXPECT_EQ(std::string(reinterpret_cast<char*>(ReadAllFromRW(plain, length).get())), "abc");
    SDL_RWclose(plain);
    const std::pair<std::string, std::string> refused[] = {
        {"afolder", " is a folder"}, {"", " is a folder"}, {"afifo", " is no regular file"},
        {"azero", " is no regular file"}};
    for (const auto& [name, why] : refused) {
        // Each refusal returns null and leaves the full path plus its reason as SDL's error text;
        // the empty name is the base folder itself.
        EXPECT_EQ(OpenRegularFile(GetBasePath(name)), nullptr) << name;
        EXPECT_EQ(std::string(SDL_GetError()), GetBasePath(name) + why);
    }
    // A missing file also gives null; its error text is not checked.
    EXPECT_EQ(OpenRegularFile(GetBasePath("missing.txt")), nullptr);
}

TEST(FileReader, AddressRule) {
    // An address needs its colon at index 4 or later: "abcd:" counts, while "abc:", "ui:" and a
    // drive letter such as "C:/" do not.
    const std::pair<std::string, bool> cases[] = {
        {"ui:a.png", false}, {"abc:a.png", false}, {"abcd:a.png", true},
        {"sound:boom.wav", true}, {"C:/x.png", false}, {"plain.png", false},
    };
    for (const auto& [path, address] : cases)
        EXPECT_EQ(IsResourceAddress(path), address) << path;
}
