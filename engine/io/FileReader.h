#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

// Reads a file under the base folder, or an entry of a mounted package
// ("alias:name"), byte by byte from its stream or from a copy in memory.
// Integers are little-endian.
class FileReader {
public:
    FileReader() = default;
    FileReader(bool reportMissing, const std::string& path);
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    bool Open(const std::string& path, bool reportMissing, bool useBaseFolder = true);
    bool LoadToMemory();
    // A copy of the memory copy (size + 1 bytes, the last one 0), or none.
    std::unique_ptr<uint8_t[]> CopyData() const;
    bool Close();

    uint8_t ReadByte();
    uint8_t ReadU8();
    int32_t ReadInt(bool skip);
    std::string ReadString();
    uint64_t ReadBytes(void* destination, uint64_t count);
    // Positions are 64-bit so that no package offset can wrap.
    void Seek(uint64_t position);

    bool IsOpen() const { return stream != nullptr; }
    uint64_t GetSize() const { return size; }
    uint64_t GetPosition() const { return position; }
    bool HasMemoryCopy() const { return memory != nullptr; }
    const uint8_t* GetMemory() const { return memory.get(); }

private:
    bool Measure();

    std::unique_ptr<uint8_t[]> memory;
    uint64_t size = 0;
    uint64_t position = 0;
    SDL_RWops* stream = nullptr;
};

// Opens a plain file (a full path) for reading. Only a regular file opens:
// a folder, a device or a pipe gives null like a missing file, with SDL's
// error saying why, so that nothing takes a folder's reported size for a
// file's or waits on a pipe.
SDL_RWops* OpenRegularFile(const std::string& fullPath);
// True when the full path names a folder.
bool IsFolder(const std::string& fullPath);

// Reads a whole stream into a new buffer of its size + 1 bytes, the last one
// 0; length receives size + 1. The stream is not closed. None without stream,
// when the stream cannot be sized or read, when it is larger than
// kLargestWholeRead, or when no buffer of its size can be had.
inline constexpr uint64_t kLargestWholeRead = uint64_t{1} << 30;
std::unique_ptr<uint8_t[]> ReadAllFromRW(SDL_RWops* stream, uint64_t& length);

// True when the text is a package address: its first colon stands at index
// 4 or later.
bool IsResourceAddress(const std::string& path);
