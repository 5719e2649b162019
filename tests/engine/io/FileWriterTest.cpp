/*
 * Checks FileWriter: integers go out little-endian and strings without terminator, one writer
 * holds one file at a time, and failures show in Open's log and Close's result. Files land in the
 * base folder and are read back whole.
 */
#include <gtest/gtest.h>

#include "engine/io/BasePath.h"
#include "engine/io/FileWriter.h"
#include "tests/support/TestFiles.h"

TEST(FileWriter, LittleEndianIntegersAndStrings) {
    FileWriter writer;
    ASSERT_TRUE(writer.Open("out.bin"));
    // 4660 is 0x1234, so its low byte 0x34 comes first.
    writer.WriteU16(4660);
    writer.WriteU32(1);
    writer.WriteU8(255);
    writer << "ab" << std::string("c");
    writer.Close();
    const std::string bytes = tarn::test::ReadText(GetBasePath("out.bin"));
    // Seven integer bytes and three of text make the 10.
    EXPECT_EQ(bytes, std::string("\x34\x12\x01\x00\x00\x00\xff" "abc", 10));
}

TEST(FileWriter, SecondOpenFailsAndKeepsFirstFile) {
    FileWriter writer;
    ASSERT_TRUE(writer.Open("first.txt"));
    EXPECT_FALSE(writer.Open("second.txt"));
    EXPECT_EQ(writer.GetPath(), "first.txt");
    writer << "1";
    writer.Close();
    EXPECT_EQ(tarn::test::ReadText(GetBasePath("first.txt")), "1");
}

TEST(FileWriter, FailedOpenIsLoggedAndWritesAreIgnored) {
    FileWriter writer;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(writer.Open("no/such/folder/x.txt"));
    const std::string out = testing::internal::GetCapturedStdout();
    // rfind at 0 checks only the prefix; the reason after it is not checked.
    EXPECT_EQ(out.rfind("Failed to open no/such/folder/x.txt reason: ", 0), 0u) << out;
    EXPECT_EQ(writer.GetPath(), "");
    writer.WriteU32(7);  // no stream: nothing happens
    EXPECT_FALSE(writer.IsOpen());
}

TEST(FileWriter, CloseReportsWritesThatNeverReachedTheDisk) {
    FileWriter writer;
    // /dev/full takes the file open but refuses every byte.
    ASSERT_TRUE(writer.Open("../../../../../../../../dev/full"));
    writer.WriteU32(7);
    writer << "lost";
    // Close returns false because the written bytes never reached the file.
    EXPECT_FALSE(writer.Close());
    EXPECT_FALSE(writer.Close());  // nothing left to close

    // The same writer opens again after the failed close.
    ASSERT_TRUE(writer.Open("kept.bin"));
    writer.WriteU8(1);
    EXPECT_TRUE(writer.Close());
}
