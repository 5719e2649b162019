#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>

// Creates a file under the base folder and writes bytes, little-endian
// integers and texts to it. Writes are ignored while no file is open. The
// writer does not close itself: its owner calls Close.
class FileWriter {
public:
    bool Open(const std::string& path);
    // False when a write since Open fell short or the close itself failed
    // (a full disk often shows only when the buffered bytes are flushed).
    bool Close();
    bool IsOpen() const { return stream != nullptr; }
    // Hands what was written so far to the operating system, so a reader
    // of the file sees it and a killed process does not lose it.
    void Flush();
    const std::string& GetPath() const { return path; }

    void WriteU8(uint8_t value);
    void WriteU16(uint16_t value);
    void WriteU32(uint32_t value);
    void WriteString(const std::string& text);
    FileWriter& operator<<(std::string text);

private:
    void Write(const void* bytes, size_t count);

    std::string path;
    SDL_RWops* stream = nullptr;
    bool writeFailed = false;
};
