/*
 * Checks the Console singleton. It echoes each finished line to stdout and, when a file was asked
 * for on the first GetInstance call, also appends the line to console.txt. Text from
 * ConsoleWriteText, the number writers and ConsoleOut collects in PendingLine until a newline
 * arrives, and only then is printed. Tables also pin down ExtractFunctionName, printf-style
 * Format, and how a line longer than kLongestLine is cut with a note of what was left out.
 */
#include <gtest/gtest.h>

#include "engine/log/Console.h"
#include <filesystem>

#include "engine/io/BasePath.h"
#include "tests/support/TestFiles.h"

using tarn::test::CloseAndReadConsoleFile;

TEST(Console, LineGoesToFileWithFrameAndCrLfAndToStdout) {
    testing::internal::CaptureStdout();
    Console::GetInstance(true).PrintLine("hello");
    // The tag goes inside square brackets, and the text keeps its own newline, so stdout shows a
    // blank line and the file line ends \n\r\n.
    PrintTagged("ResourceManager::GetFile", "Too shor name.\n");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "hello\n[ResourceManager::GetFile] Too shor name.\n\n");
    // The file puts the bracketed frame value, 0 here, before each line and ends it with \r\n
    // instead of \n.
    EXPECT_EQ(CloseAndReadConsoleFile(), "[0]hello\r\n[0][ResourceManager::GetFile] Too shor name.\n\r\n");
}

TEST(Console, PendingLineCollectsUntilNewline) {
    struct Case {
        std::vector<const char*> pieces;
        std::string printed;
        std::string pendingAfter;
    };
    // Text after a newline in the same piece is dropped: "a\nb" prints "a\n" and leaves nothing
    // pending, not "b".
    const Case cases[] = {
        {{"abc"}, "", "abc"},
        {{"abc", "def\n"}, "abcdef\n", ""},
        {{"a\nb"}, "a\n", ""},
        {{""}, "", ""},
        {{"Failed to open ", "x.txt", " reason: ", "gone", "\n"}, "Failed to open x.txt reason: gone\n", ""},
    };
    for (const Case& c : cases) {
        // The singleton keeps its pending line between cases, so each case empties it first.
        Console::GetInstance(true).PendingLine().clear();
        testing::internal::CaptureStdout();
        for (const char* piece : c.pieces)
            ConsoleWriteText(piece);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed);
        EXPECT_EQ(Console::GetInstance(true).PendingLine(), c.pendingAfter);
    }
}

TEST(Console, NumberWritersAppendWithoutPrinting) {
    testing::internal::CaptureStdout();
    ConsoleWriteInt(-5);
    ConsoleWriteText(" ");
    // 2147483648 is one past the largest 32-bit int, and it must come out unsigned rather than
    // negative.
    ConsoleWriteUInt(2147483648u);
    ConsoleWriteText(" ");
    // The float comes out with six decimals, as %f gives.
    ConsoleWriteFloat(1.5f);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    testing::internal::CaptureStdout();
    // This newline flushes everything collected above as one line.
    ConsoleOut << " " << std::string("end") << "\n";
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "-5 2147483648 1.500000 end\n");
}

TEST(Console, AfterCloseOnlyStdoutAndFlagStays) {
    Console& console = Console::GetInstance(true);
    console.PrintLine("before");
    console.CloseFile();
    testing::internal::CaptureStdout();
    console.PrintLine("after");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "after\n");
    // The flag stays true after CloseFile, even though later lines reach only stdout.
    EXPECT_TRUE(console.FileOpenFlag());
    EXPECT_EQ(tarn::test::ReadText(GetBasePath("console.txt")), "[0]before\r\n");
}

TEST(Console, FirstCallWithoutFileKeepsNoFileForTheRun) {
    // The first GetInstance call decides: asked with false, no file is made, and the later true is
    // ignored for the rest of the run.
    Console::GetInstance(false).PrintLine("nothing to file");
    Console::GetInstance(true).PrintLine("still nothing");
    EXPECT_FALSE(Console::GetInstance(true).FileOpenFlag());
    EXPECT_FALSE(std::filesystem::exists(GetBasePath("console.txt")));
}

TEST(Console, ExtractFunctionNameTable) {
    const std::pair<std::string, std::string> cases[] = {
        {"Game::init", "Game::init"},
        {"TypeObserver<class Sound,float>::Index", "Sound,float>::Index"},
        {"GenericLuaReturner<class GenericPoint<int> >::Ret", ">::Ret"},
        {"bool __cdecl ResourceManager::Load(std::string, std::string)", "ResourceManager::Load"},
        {"LambdaClassRegister::<lambda_1>::operator ()", "LambdaClassRegister::<lambda_1>::operator "},
        {"LambdaClassRegister<class Sprite>::<lambda_1>::operator ()", "Sprite>::<lambda_1>::operator "},
        {"main", "main"},
        {"", ""},
    };
    // As the rows show, the name is cut at '(' and only what follows the last space before it is
    // kept. Return types, calling conventions and "class " prefixes go, while the space just
    // before '(' in "operator ()" stays.
    for (const auto& [name, tag] : cases)
        EXPECT_EQ(ExtractFunctionName(name), tag) << name;
}

TEST(Console, FormatHandlesEveryLength) {
    EXPECT_EQ(Format("Cannost locate %s", std::string("a.png")), "Cannost locate a.png");
    EXPECT_EQ(Format("%d.%d.%d", 2, 0, 5), "2.0.5");
    EXPECT_EQ(Format("%f", 0.5f), "0.500000");
    // A 5000-character argument shows the result is not bounded by a small fixed buffer.
    const std::string longText(5000, 'x');
    EXPECT_EQ(Format("[%s]", longText), "[" + longText + "]");
}

TEST(Console, ALongLineIsCutSayingHowMuchWasLeftOut) {
    // kLongestLine is the most bytes of a line that get logged; the rest is only counted.
    const size_t most = Console::kLongestLine;
    const std::string x(most, 'x');
    struct Case {
        std::string line;
        std::string logged;
    };
    // Third row: most-1 x's plus a two-byte letter would end one byte past the limit. The cut
    // therefore backs off to most-1 bytes and leaves out the letter's 2 bytes and "z", 3 in all.
    const Case cases[] = {
        {x, x},
        {x + "y", x + " [... 1 more bytes not logged]"},
        // Not inside a letter of two bytes.
        {x.substr(1) + "\xc3\xa9" + "z", x.substr(1) + " [... 3 more bytes not logged]"},
        {std::string(1024 * 1024, 'w'),
         std::string(most, 'w') + " [... " + std::to_string(1024 * 1024 - most) + " more bytes not logged]"},
    };
    std::string file;
    std::string printed;
    testing::internal::CaptureStdout();
    for (const Case& c : cases) {
        Console::GetInstance(true).PrintLine(c.line);
        file += "[0]" + c.logged + "\r\n";
        printed += c.logged + "\n";
    }
    // Comparing with == inside EXPECT_TRUE keeps a failure from printing the megabyte-long
    // strings.
    EXPECT_TRUE(testing::internal::GetCapturedStdout() == printed);
    EXPECT_TRUE(CloseAndReadConsoleFile() == file);
}
