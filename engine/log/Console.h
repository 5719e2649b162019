#pragma once
// The process-wide log. Every finished line goes to "console.txt" in the
// base folder (prefixed with the frame number, ended by CR LF) and to
// standard output.
#include <cstdint>
#include <string>

#include "engine/io/FileWriter.h"
#include "engine/log/Format.h"

class Console {
public:
    // The first call builds the console; with true it opens the log file.
    // Later calls ignore the argument.
    static Console& GetInstance(bool withFile = true);

    // A line longer than this is cut, and says how many bytes were left out.
    static constexpr size_t kLongestLine = 16384;

    bool PrintLine(std::string text);
    void WriteRaw(const std::string& text);
    void CloseFile();
    // Pushes the lines written so far out to "console.txt" and standard
    // output. The frame loop calls it once per frame, not once per line.
    void Flush();

    template <typename... Args>
    static void Printf(const char* pattern, const Args&... args) {
        GetInstance(true).PrintLine(Format(pattern, args...));
    }

    // Hears every finished line, as written to standard output (a test run
    // reads the log back through it); null for none.
    using LineObserver = void (*)(const std::string& line);
    static void SetLineObserver(LineObserver observer);

    // The line collected by the piecewise writers until a newline arrives.
    std::string& PendingLine() { return pending; }
    bool FileOpenFlag() const { return fileOpenFlag; }

    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

private:
    Console() = default;
    ~Console();

    std::string pending;
    FileWriter logFile;
    bool fileOpenFlag = false;
};

void ConsoleWriteText(const char* text);
// A bare line on standard output alone: not a log line, so not in
// "console.txt" (the game's few progress notes for whoever watches it run).
void PrintOutputLine(const std::string& text);
void ConsoleWriteInt(int32_t value);
void ConsoleWriteUInt(uint32_t value);
void ConsoleWriteFloat(float value);

// Chained writes into the pending line: ConsoleOut << "Boss is:[" << name << "]\n";
class ConsoleStream {
public:
    ConsoleStream& operator<<(const char* text);
    ConsoleStream& operator<<(std::string text);
    ConsoleStream& operator<<(float value);
};
extern ConsoleStream ConsoleOut;

// The log tag of a qualified function name: "Game::init" stays itself,
// "TypeObserver<class Sound,float>::Index" gives "Sound,float>::Index".
std::string ExtractFunctionName(const std::string& qualifiedName);

// A tagged line "[tag] message"; the tag is cut from the logging function's
// qualified name, written out literally by the caller.
void PrintTagged(const char* qualifiedName, const std::string& message);

template <typename... Args>
void PrintTaggedF(const char* qualifiedName, const char* pattern, const Args&... args) {
    PrintTagged(qualifiedName, Format(pattern, args...));
}
