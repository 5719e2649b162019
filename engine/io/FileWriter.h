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
    void Close();
    bool IsOpen() const { return stream != nullptr; }
    const std::string& GetPath() const { return path; }

    void WriteU8(uint8_t value);
    void WriteU16(uint16_t value);
    void WriteU32(uint32_t value);
    void WriteString(const std::string& text);
    FileWriter& operator<<(std::string text);

private:
    std::string path;
    SDL_RWops* stream = nullptr;
};
