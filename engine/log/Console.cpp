/*
 * Collects log text into one process-wide console and writes each finished line to standard
 * output, to the log file once it is open, and to an optional observer. The piecewise writers and
 * ConsoleOut add to the pending line, and text ending in a newline sends that line through
 * PrintLine, which cuts an overlong line first. Printf and PrintTagged format a whole line at once
 * and go straight to PrintLine.
 */
#include "engine/log/Console.h"

#include <cstdio>

#include "engine/core/Game.h"

ConsoleStream ConsoleOut;

namespace {
Console::LineObserver lineObserver = nullptr;

// Scripts hand texts of any length to what logs them: a line is cut (not
// inside a UTF-8 letter) so that one call cannot write hundreds of megabytes.
void CutLongLine(std::string& text) {
    if (text.size() <= Console::kLongestLine)
        return;
    size_t keep = Console::kLongestLine;
    // A byte whose top two bits are 10 continues a UTF-8 letter. While the first byte to be
    // dropped is one, the cut moves back, at most three bytes since a letter has at most four, so
    // the kept text ends on a whole letter.
    for (int back = 0; back < 3 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80; ++back)
        --keep;
    const size_t dropped = text.size() - keep;
    text.resize(keep);
    text += Format(" [... %zu more bytes not logged]", dropped);
}
}  // namespace

void Console::SetLineObserver(LineObserver observer) {
    lineObserver = observer;
}

Console& Console::GetInstance(bool withFile) {
    static Console console;
    static bool firstCall = true;
    if (firstCall) {
        firstCall = false;
        // The writer reports its own failure through this console; the flag
        // is set only afterwards, so that report goes to standard output.
        if (withFile) {
            console.logFile.Open("console.txt");
            console.fileOpenFlag = true;
        }
    }
    return console;
}

Console::~Console() {
    if (logFile.IsOpen())
        logFile << "Engine closed\n";
    CloseFile();
}

bool Console::PrintLine(std::string text) {
    CutLongLine(text);
    if (fileOpenFlag) {
        logFile << "[" << std::to_string(Game::GetFrameCounter()) << "]" << text << "\r\n";
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    if (lineObserver)
        lineObserver(text);
    return true;
}

void Console::WriteRaw(const std::string& text) {
    if (fileOpenFlag)
        logFile << text << "\r\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    if (lineObserver)
        lineObserver(text);
}

void Console::CloseFile() {
    if (fileOpenFlag && logFile.IsOpen())
        logFile.Close();
}

void Console::Flush() {
    if (fileOpenFlag && logFile.IsOpen())
        logFile.Flush();
    std::fflush(stdout);
}

void ConsoleWriteText(const char* text) {
    if (!text || !*text)
        return;
    Console& console = Console::GetInstance(true);
    const char* end = text;
    while (*end && *end != '\n')
        ++end;
    // Text up to the newline joins the pending line, where earlier calls without a newline and the
    // int, uint and float writers have collected.
    console.PendingLine().append(text, end);
    if (*end == '\n') {
        std::string line;
        // Swapping leaves the pending line empty for the next writes and hands its text over
        // without copying.
        line.swap(console.PendingLine());
        console.PrintLine(std::move(line));
    }
}

void PrintOutputLine(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void ConsoleWriteInt(int32_t value) {
    Console::GetInstance(true).PendingLine() += Format("%d", value);
}

void ConsoleWriteUInt(uint32_t value) {
    Console::GetInstance(true).PendingLine() += Format("%u", value);
}

void ConsoleWriteFloat(float value) {
    Console::GetInstance(true).PendingLine() += Format("%f", value);
}

ConsoleStream& ConsoleStream::operator<<(const char* text) {
    ConsoleWriteText(text);
    return *this;
}

ConsoleStream& ConsoleStream::operator<<(std::string text) {
    ConsoleWriteText(text.c_str());
    return *this;
}

ConsoleStream& ConsoleStream::operator<<(float value) {
    ConsoleWriteFloat(value);
    return *this;
}

std::string ExtractFunctionName(const std::string& s) {
    const size_t scope = s.find("::");
    const size_t p = scope == std::string::npos ? s.size() : scope;
    // Finds the last blank before the first "::", or before the end when there is none; when p is
    // 0, p - 1 would wrap, so position 0 is searched instead.
    const size_t blank = s.rfind(' ', p == 0 ? 0 : p - 1);
    // Example "void Game::init()": p is 9 and the blank is at 4, so start is 5; the last "(" at 15
    // gives "Game::init".
    size_t start = (blank == std::string::npos || blank >= p) ? 0 : blank + 1;
    if (p == 0)
        start = 0;
    size_t end = s.rfind('(');
    if (end == std::string::npos || end < start)
        end = s.size();
    return s.substr(start, end - start);
}

void PrintTagged(const char* qualifiedName, const std::string& message) {
    Console::Printf("[%s] %s", ExtractFunctionName(qualifiedName), message);
}
