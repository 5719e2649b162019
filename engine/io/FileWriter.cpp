/*
 * Writes a binary file under the base folder through an SDL stream. Every write passes through
 * Write, which sets writeFailed when fewer bytes than asked are written. Close reports that flag
 * together with the close's own result.
 */
#include "engine/io/FileWriter.h"

#include <cstdio>

#include "engine/io/BasePath.h"
#include "engine/log/Console.h"

bool FileWriter::Open(const std::string& newPath) {
    // A writer that is already open is not reopened; Close must come first.
    if (stream)
        return false;
    path = newPath;
    writeFailed = false;
    stream = SDL_RWFromFile(GetBasePath(path).c_str(), "wb");
    if (!stream) {
        ConsoleWriteText("Failed to open ");
        ConsoleWriteText(path.c_str());
        ConsoleWriteText(" reason: ");
        ConsoleWriteText(SDL_GetError());
        ConsoleWriteText("\n");
        // On failure no path is kept, so GetPath reads empty.
        path.clear();
        return false;
    }
    return true;
}

bool FileWriter::Close() {
    // The path is cleared even when nothing was open.
    path.clear();
    if (!stream)
        return false;
    const bool closed = SDL_RWclose(stream) == 0;
    stream = nullptr;
    return closed && !writeFailed;
}

void FileWriter::Flush() {
    // Files opened by name are buffered C streams on this platform; other
    // stream kinds write through and have nothing to flush.
    if (stream && stream->type == SDL_RWOPS_STDFILE && std::fflush(stream->hidden.stdio.fp) != 0)
        writeFailed = true;
}

void FileWriter::Write(const void* bytes, size_t count) {
    if (stream && SDL_RWwrite(stream, bytes, 1, count) != count)
        writeFailed = true;
}

void FileWriter::WriteU8(uint8_t value) {
    Write(&value, 1);
}

void FileWriter::WriteU16(uint16_t value) {
    // Low byte first: 0x1234 writes 0x34 and then 0x12.
    WriteU8(static_cast<uint8_t>(value & 0xFF));
    WriteU8(static_cast<uint8_t>(value >> 8));
}

void FileWriter::WriteU32(uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        WriteU8(static_cast<uint8_t>((value >> shift) & 0xFF));
}

void FileWriter::WriteString(const std::string& text) {
    // An empty text writes nothing and so cannot set writeFailed.
    if (!text.empty())
        Write(text.data(), text.size());
}

FileWriter& FileWriter::operator<<(std::string text) {
    WriteString(text);
    return *this;
}
