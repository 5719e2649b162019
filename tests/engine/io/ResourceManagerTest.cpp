/*
 * Checks resource packages: kelp::PackageWriter builds a package file, ResourceManager mounts it
 * under an alias, and GetFile turns an address of alias, colon and entry name into an SDL stream
 * over that entry. As the hand-built packages below show, a package starts with a 16-bit
 * little-endian entry count, then per entry a 32-bit size, a 32-bit offset counted from the end of
 * the index, a one-byte name length and the name; the data follows. ResourceManager is a singleton
 * whose mounts persist between tests, so each test uses its own alias. Failures are checked
 * through logged lines and SDL's error text.
 */
#include <gtest/gtest.h>

#include "engine/io/BasePath.h"
#include "engine/io/FileReader.h"
#include "engine/io/ResourceManager.h"
#include "tests/support/TestFiles.h"
#include "tools/kelppack/PackageWriter.h"

namespace {
std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// Reads the whole entry behind an address, or "<none>".
std::string ReadEntry(const std::string& address) {
    SDL_RWops* rw = ResourceManager::GetInstance().GetFile(address);
    if (!rw)
        return "<none>";
    uint64_t length = 0;
    auto bytes = ReadAllFromRW(rw, length);
    SDL_RWclose(rw);
    // The length counts the 0 that ReadAllFromRW adds, so one less is the entry's own size.
    return std::string(reinterpret_cast<char*>(bytes.get()), length - 1);
}

void WritePackage(const std::string& name, const kelp::PackageWriter& writer) {
    tarn::test::WriteFile(name, writer.Build());
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    // Low byte first, matching the package's little-endian fields.
    for (int s = 0; s < 32; s += 8)
        out.push_back(static_cast<uint8_t>(v >> s));
}
}  // namespace

TEST(ResourcePackage, TwoEntryLayoutPutsDataAfterIndex) {
    kelp::PackageWriter writer;
    writer.Add("a.png", Bytes("0123456789"));
    writer.Add("b.wav", Bytes("abcde"));
    const std::vector<uint8_t> bytes = writer.Build();
    // Traced: 2 count bytes plus two records of 4 + 4 + 1 + 5 bytes make a 30-byte index, and 10 +
    // 5 data bytes bring the file to 45, with a.png's data at 30 and b.wav's at 40.
    ASSERT_EQ(bytes.size(), 45u);
    EXPECT_EQ(bytes[30], '0');
    EXPECT_EQ(bytes[40], 'a');
    tarn::test::WriteFile("pack.kelp", bytes);

    ResourceManager& rm = ResourceManager::GetInstance();
    ASSERT_TRUE(rm.Load("pack.kelp", "test"));
    EXPECT_EQ(rm.GetPackage("test")->GetIndexLength(), 30u);
    EXPECT_EQ(ReadEntry("test:a.png"), "0123456789");
    EXPECT_EQ(ReadEntry("test:b.wav"), "abcde");
    EXPECT_EQ(ReadEntry("test:c.wav"), "<none>");
    // ListFiles gives exactly these two names, a.png first.
    EXPECT_EQ(rm.GetPackage("test")->ListFiles(), (std::vector<std::string>{"a.png", "b.wav"}));
}

TEST(ResourcePackage, NamesDuplicatesAndEmptyEntries) {
    kelp::PackageWriter writer;
    // Edge names: empty, 255 characters (the most a one-byte length holds), a duplicate, an empty
    // entry, spaces with a slash, and a colon inside a name.
    writer.Add("", Bytes("nameless"));
    writer.Add(std::string(255, 'n'), Bytes("long"));
    writer.Add("dup", Bytes("first"));
    writer.Add("empty", {});
    writer.Add("dup", Bytes("second"));
    writer.Add("cold/fx wolfang 2.png", Bytes("png"));
    writer.Add("odd:name", Bytes("colon"));
    WritePackage("names.kelp", writer);

    ASSERT_TRUE(ResourceManager::GetInstance().Load("names.kelp", "names"));
    // An empty name is reached by an address that ends at the colon.
    EXPECT_EQ(ReadEntry("names:"), "nameless");
    EXPECT_EQ(ReadEntry("names:" + std::string(255, 'n')), "long");
    // Of two entries with the same name, the one added last is found.
    EXPECT_EQ(ReadEntry("names:dup"), "second");
    // An empty entry gives no stream.
    EXPECT_EQ(ReadEntry("names:empty"), "<none>");
    EXPECT_EQ(ReadEntry("names:cold/fx wolfang 2.png"), "png");
    // The address splits at its first colon, so the rest, colon included, is the entry name.
    EXPECT_EQ(ReadEntry("names:odd:name"), "colon");
}

TEST(ResourcePackage, EmptyPackageMountsWithNothingInIt) {
    WritePackage("empty.kelp", kelp::PackageWriter());
    ASSERT_TRUE(ResourceManager::GetInstance().Load("empty.kelp", "void"));
    EXPECT_EQ(ReadEntry("void:anything"), "<none>");
}

TEST(ResourcePackage, ColonRuleAndShortAliases) {
    kelp::PackageWriter writer;
    writer.Add("x", Bytes("X"));
    WritePackage("p.kelp", writer);
    ResourceManager& rm = ResourceManager::GetInstance();
    // Load accepts the two-letter alias ui, yet GetFile refuses to look it up, as the log below
    // shows.
    ASSERT_TRUE(rm.Load("p.kelp", "ui"));
    ASSERT_TRUE(rm.Load("p.kelp", "abcd"));

    testing::internal::CaptureStdout();
    EXPECT_EQ(ReadEntry("ui:x"), "<none>");        // index 2
    EXPECT_EQ(ReadEntry("abc:x"), "<none>");       // index 3
    EXPECT_EQ(ReadEntry("abcd:x"), "X");           // index 4
    // An address with no colon gives null without logging.
    EXPECT_EQ(ReadEntry("no colon"), "<none>");    // silently nothing
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "[ResourceManager::GetFile] Trying to load resourcefile named [ui]. Too shor name.\n\n"
              "[ResourceManager::GetFile] Trying to load resourcefile named [abc]. Too shor name.\n\n");
}

TEST(ResourcePackage, LoadWithEmptyAliasUsesPathAndOnDemandMount) {
    kelp::PackageWriter writer;
    writer.Add("a", Bytes("A"));
    WritePackage("onde", writer);
    ResourceManager& rm = ResourceManager::GetInstance();
    // Not mounted: the alias names a package file in the base folder.
    EXPECT_EQ(ReadEntry("onde:a"), "A");
    ASSERT_NE(rm.GetPackage("onde"), nullptr);

    testing::internal::CaptureStdout();
    // An empty alias falls back to the path, onde, which is already mounted, so Load fails.
    EXPECT_FALSE(rm.Load("onde", ""));
    // No package file named gone exists, so the on-demand mount fails and logs the lines searched
    // for below.
    EXPECT_EQ(ReadEntry("gone:a"), "<none>");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("[ResourceManager::Load] Not loading [onde] because alias already in use."), std::string::npos);
    EXPECT_NE(out.find("Cannost locate " + GetBasePath("gone")), std::string::npos);
    EXPECT_NE(out.find("[ResourceManager::Load] Cannot load file [gone]"), std::string::npos);
    EXPECT_NE(out.find("[ResourceManager::GetFile] Cannot load file gone:a"), std::string::npos);
}

TEST(ResourcePackage, OnDemandMountRefusesPathsOutsideTheBaseFolder) {
    kelp::PackageWriter writer;
    writer.Add("a", Bytes("A"));
    WritePackage("sub/pack", writer);
    // Parent steps, slashes of either kind and a name made only of dots are all refused as
    // aliases.
    for (const std::string address : {"../sub/pack:a", "sub/pack:a", "sub\\pack:a", "....:a"}) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(ReadEntry(address), "<none>") << address;
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("not a plain file name"), std::string::npos) << out;
        EXPECT_NE(out.find("Cannot load file "), std::string::npos) << out;
    }
}

TEST(ResourcePackage, UnloadRemountAndStreamsOutliveThePackage) {
    kelp::PackageWriter writer;
    writer.Add("e", Bytes("entry"));
    WritePackage("u.kelp", writer);
    ResourceManager& rm = ResourceManager::GetInstance();
    EXPECT_FALSE(rm.Unload("never"));
    ASSERT_TRUE(rm.Load("u.kelp", "uuuu"));
    // The stream is taken before Unload and must stay readable after it.
    SDL_RWops* stream = rm.GetFile("uuuu:e");
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(rm.Unload("uuuu"));
    EXPECT_EQ(rm.GetPackage("uuuu"), nullptr);
    char buffer[5];
    EXPECT_EQ(SDL_RWread(stream, buffer, 1, 5), 5u);
    EXPECT_EQ(std::string(buffer, 5), "entry");
    EXPECT_EQ(SDL_RWsize(stream), 5);
    EXPECT_EQ(SDL_RWclose(stream), 0);
    // The alias is free again after Unload, and CloseAll unmounts every package.
    EXPECT_TRUE(rm.Load("u.kelp", "uuuu"));
    rm.CloseAll();
    EXPECT_EQ(rm.GetPackage("uuuu"), nullptr);
}

TEST(ResourcePackage, TruncatedIndexesFailToMount) {
    kelp::PackageWriter writer;
    writer.Add("a.png", Bytes("0123456789"));
    writer.Add("b.wav", Bytes("abcde"));
    const std::vector<uint8_t> good = writer.Build();

    std::vector<std::pair<std::string, std::vector<uint8_t>>> broken;
    // Cuts of the 45-byte package: 20 bytes are the count, the first 14-byte record and 4 bytes of
    // the second; 13 bytes stop 2 characters into the first name; 0xFF 0xFF claims 65535 records
    // with none after it.
    broken.push_back({"one byte", {1}});
    broken.push_back({"index cut in a record", {good.begin(), good.begin() + 20}});
    broken.push_back({"index cut in a name", {good.begin(), good.begin() + 13}});
    broken.push_back({"count without records", {0xFF, 0xFF}});

    for (const auto& [what, bytes] : broken) {
        tarn::test::WriteFile("bad.kelp", bytes);
        testing::internal::CaptureStdout();
        // Each must fail and leave badp unmounted, so the same alias can be tried again.
        EXPECT_FALSE(ResourceManager::GetInstance().Load("bad.kelp", "badp")) << what;
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("[ResourceManager::Load] Cannot load file [bad.kelp]"), std::string::npos) << what;
        EXPECT_EQ(ResourceManager::GetInstance().GetPackage("badp"), nullptr) << what;
    }
}

TEST(ResourcePackage, AnEntryOutsideTheFileIsRefusedAloneWhenOpened) {
    kelp::PackageWriter writer;
    writer.Add("a.png", Bytes("0123456789"));
    writer.Add("b.wav", Bytes("abcde"));
    const std::vector<uint8_t> good = writer.Build();

    // One good entry "ok" (bytes "OK" at offset 0) and one lying entry "z".
    auto withLiar = [](uint32_t size, uint32_t offset) {
        // An index of 2 + 11 + 10 bytes, then 3 data bytes; the good entry takes data bytes 0 and
        // 1.
        std::vector<uint8_t> bytes = {2, 0};
        PutU32(bytes, 2);
        PutU32(bytes, 0);
        bytes.push_back(2);
        bytes.push_back('o');
        bytes.push_back('k');
        PutU32(bytes, size);
        PutU32(bytes, offset);
        bytes.push_back(1);
        bytes.push_back('z');
        bytes.push_back('O');
        bytes.push_back('K');
        bytes.push_back('!');
        return bytes;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* goodName;
        const char* goodBytes;
        const char* badName;
    };
    // Mounting checks no entry's bounds, so each package loads and only the lying entry fails when
    // opened: b.wav needs data bytes 10 to 14 but 14 is gone, z at offset 2 with size 2 needs a
    // fourth byte of three, and offset 0xFFFFFFFF plus 1 would wrap to 0 in 32-bit arithmetic.
    const Case cases[] = {
        {"data cut short", {good.begin(), good.end() - 1}, "a.png", "0123456789", "b.wav"},
        {"last byte just past the end", withLiar(2, 2), "ok", "OK", "z"},
        {"size past the end", withLiar(0xFFFFFFF0u, 0), "ok", "OK", "z"},
        {"offset that would wrap", withLiar(1, 0xFFFFFFFFu), "ok", "OK", "z"},
    };
    ResourceManager& rm = ResourceManager::GetInstance();
    for (const Case& c : cases) {
        tarn::test::WriteFile("lying.kelp", c.bytes);
        // Frees the alias from the previous case; on the first pass nothing is mounted under it.
        rm.Unload("lying");
        ASSERT_TRUE(rm.Load("lying.kelp", "lying")) << c.what;
        EXPECT_EQ(ReadEntry(std::string("lying:") + c.goodName), c.goodBytes) << c.what;

        const std::string bad = std::string("lying:") + c.badName;
        testing::internal::CaptureStdout();
        // Both GetFile and the FileReader's open log the refusal, hence the line twice, and the
        // reader adds its own failure line.
        EXPECT_EQ(rm.GetFile(bad), nullptr) << c.what;
        FileReader reader(true, bad);
        EXPECT_FALSE(reader.IsOpen()) << c.what;
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out, "[ResourceFile::OpenEntry] Entry [" + std::string(c.badName) +
                           "] of lying.kelp lies outside the package\n"
                           "[ResourceFile::OpenEntry] Entry [" + std::string(c.badName) +
                           "] of lying.kelp lies outside the package\n"
                           "Cannost locate " + bad + "\n")
            << c.what;
        // The package stays mounted and its good entry keeps working.
        EXPECT_EQ(ReadEntry(std::string("lying:") + c.goodName), c.goodBytes) << c.what;
    }
}

TEST(ResourcePackage, AnEntryEndingOnTheLastByteIsRead) {
    // One entry e of size 3 at offset 1 over the data "xabc" ends exactly on the file's last byte.
    std::vector<uint8_t> bytes = {1, 0};
    PutU32(bytes, 3);
    PutU32(bytes, 1);
    bytes.push_back(1);
    bytes.push_back('e');
    for (char c : std::string("xabc"))
        bytes.push_back(static_cast<uint8_t>(c));
    tarn::test::WriteFile("edge.kelp", bytes);
    ASSERT_TRUE(ResourceManager::GetInstance().Load("edge.kelp", "edge"));
    EXPECT_EQ(ReadEntry("edge:e"), "abc");
}

TEST(ResourcePackage, LargeIndexPastSixteenBitsKeepsTrueOffsets) {
    kelp::PackageWriter writer;
    // 300 records of 9 + 250 bytes: the index is longer than 65535 bytes.
    for (int i = 0; i < 300; ++i)
        writer.Add(std::to_string(i) + std::string(250 - std::to_string(i).size(), '_'), Bytes("v" + std::to_string(i)));
    WritePackage("big.kelp", writer);
    ResourceManager& rm = ResourceManager::GetInstance();
    ASSERT_TRUE(rm.Load("big.kelp", "bigp"));
    // 300 records of 259 bytes plus the 2-byte count make a 77702-byte index, so entry offsets
    // land past 16 bits.
    EXPECT_GT(rm.GetPackage("bigp")->GetIndexLength(), 65535u);
    EXPECT_EQ(ReadEntry("bigp:299" + std::string(247, '_')), "v299");
}

TEST(ResourcePackage, FileReaderReadsPackageAddresses) {
    kelp::PackageWriter writer;
    writer.Add("n.txt", Bytes("42;"));
    WritePackage("r.kelp", writer);
    ASSERT_TRUE(ResourceManager::GetInstance().Load("r.kelp", "read"));
    FileReader reader(true, "read:n.txt");
    ASSERT_TRUE(reader.IsOpen());
    // GetSize is the entry's size, not the package's.
    EXPECT_EQ(reader.GetSize(), 3u);
    // ReadInt stops at the ';'.
    EXPECT_EQ(reader.ReadInt(false), 42);
}

// Every read that gives no stream leaves a reason of its own as SDL's error
// text, which the callers' failure lines print, never one an earlier,
// unrelated call left behind.
TEST(ResourcePackage, AReadThatGivesNoStreamLeavesItsOwnReason) {
    kelp::PackageWriter writer;
    writer.Add("full.png", Bytes("x"));
    writer.Add("empty.png", {});
    WritePackage("reasons.kelp", writer);
    // A file claiming 65535 entries and holding nothing else.
    tarn::test::WriteFile("brokn", {0xFF, 0xFF});
    // A package whose single entry z claims 9 bytes but has no data.
    std::vector<uint8_t> outside = {1, 0};
    PutU32(outside, 9);
    PutU32(outside, 0);
    outside.push_back(1);
    outside.push_back('z');
    tarn::test::WriteFile("outs", outside);
    ResourceManager& rm = ResourceManager::GetInstance();
    ASSERT_TRUE(rm.Load("reasons.kelp", "reasons"));
    struct Case {
        const char* address;
        const char* reason;
    };
    const Case cases[] = {
        {"reasons:none.png", "no entry of that name was found"},
        {"reasons:empty.png", "the entry of that name is empty"},
        {"outs:z", "the entry lies outside its package"},
        {"nopack:x.png", "the package nopack cannot be mounted (Couldn't open "},
        {"brokn:x.png", "brokn is no package: its index runs past its end)"},
        {"a/b/c:x.png", "the package alias a/b/c is not a plain file name"},
        {"abc:x.png", "the package alias abc is too short"},
    };
    for (const Case& c : cases) {
        // An unrelated error is set first, so a stale text would fail the check.
        SDL_SetError("That operation is not supported");
        testing::internal::CaptureStdout();
        EXPECT_EQ(rm.GetFile(c.address), nullptr) << c.address;
        // The log is captured only to keep it out of the test output.
        testing::internal::GetCapturedStdout();
        // A substring match, since the nopack reason fixes only how its text begins.
        EXPECT_NE(std::string(SDL_GetError()).find(c.reason), std::string::npos) << c.address << ": " << SDL_GetError();
    }
}
