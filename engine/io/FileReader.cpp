#include "engine/io/FileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <new>

#include "engine/io/BasePath.h"
#include "engine/io/ResourceManager.h"
#include "engine/log/Console.h"

bool IsResourceAddress(const std::string& path) {
    const size_t colon = path.find(':');
    return colon != std::string::npos && colon >= 4;
}

bool IsFolder(const std::string& fullPath) {
    struct stat info {};
    return ::stat(fullPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

namespace {
bool RefuseIrregular(const std::string& fullPath, const struct stat& info) {
    if (S_ISREG(info.st_mode))
        return false;
    SDL_SetError("%s is %s", fullPath.c_str(), S_ISDIR(info.st_mode) ? "a folder" : "no regular file");
    return true;
}
}  // namespace

SDL_RWops* OpenRegularFile(const std::string& fullPath) {
    // What is no file is refused unopened; and what is opened is looked at
    // again, on the opened file itself, so that nothing put in its place
    // meanwhile is read. It opens without waiting: a pipe opened to be read
    // waits for a writer.
    struct stat info {};
    if (::stat(fullPath.c_str(), &info) == 0 && RefuseIrregular(fullPath, info))
        return nullptr;
    const int descriptor = ::open(fullPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        SDL_SetError("Couldn't open %s", fullPath.c_str());
        return nullptr;
    }
    if (::fstat(descriptor, &info) != 0 || RefuseIrregular(fullPath, info)) {
        ::close(descriptor);
        return nullptr;
    }
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    FILE* file = ::fdopen(descriptor, "rb");
    if (!file) {
        ::close(descriptor);
        SDL_SetError("Couldn't open %s", fullPath.c_str());
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromFP(file, SDL_TRUE);
    if (!stream)
        std::fclose(file);
    return stream;
}

FileReader::FileReader(bool reportMissing, const std::string& path) {
    Open(path, reportMissing, true);
}

FileReader::~FileReader() {
    Close();
}

bool FileReader::Measure() {
    const Sint64 end = SDL_RWseek(stream, 0, RW_SEEK_END);
    if (end < 0 || SDL_RWseek(stream, 0, RW_SEEK_SET) < 0) {
        // A stream that cannot be sized cannot be read as a whole.
        SDL_RWclose(stream);
        stream = nullptr;
        size = 0;
        position = 0;
        return false;
    }
    size = static_cast<uint64_t>(end);
    position = 0;
    return true;
}

bool FileReader::Open(const std::string& path, bool reportMissing, bool useBaseFolder) {
    Close();
    memory.reset();
    size = 0;
    position = 0;

    std::string plainPath = path;
    if (IsResourceAddress(path))
        stream = ResourceManager::GetInstance().GetFile(path);
    else if (useBaseFolder)
        plainPath = GetBasePath(path);

    // A plain path, or an address its package cannot give, opens as a file.
    if (!stream) {
        // A folder opens as no file; it has a line of its own.
        if (IsFolder(plainPath)) {
            Console::GetInstance(true).PrintLine(Format("File %s is a dir", plainPath));
            SDL_SetError("%s is a folder", plainPath.c_str());
            return false;
        }
        stream = OpenRegularFile(plainPath);
        if (!stream) {
            if (reportMissing)
                Console::GetInstance(true).PrintLine(Format("Cannost locate %s", plainPath));
            return false;
        }
    }
    return Measure();
}

bool FileReader::LoadToMemory() {
    if (!stream || memory)
        return false;
    uint64_t length = 0;
    const Sint64 here = SDL_RWtell(stream);
    SDL_RWseek(stream, 0, RW_SEEK_SET);
    auto bytes = ReadAllFromRW(stream, length);
    if (here >= 0)
        SDL_RWseek(stream, here, RW_SEEK_SET);
    if (!bytes)
        return false;
    memory = std::move(bytes);
    size = length - 1;
    return true;
}

std::unique_ptr<uint8_t[]> FileReader::CopyData() const {
    if (!stream || !memory)
        return nullptr;
    auto copy = std::make_unique_for_overwrite<uint8_t[]>(size + 1);
    std::memcpy(copy.get(), memory.get(), size + 1);
    return copy;
}

bool FileReader::Close() {
    if (!stream)
        return false;
    SDL_RWclose(stream);
    stream = nullptr;
    return true;
}

uint8_t FileReader::ReadByte() {
    if (memory) {
        if (position > size)
            return 255;
        return memory[position++];
    }
    if (!stream)
        return 0;
    ++position;
    uint8_t value = 0;
    if (SDL_RWread(stream, &value, 1, 1) != 1)
        return 0;
    return value;
}

uint8_t FileReader::ReadU8() {
    if (memory && position > size)
        return 0;
    return ReadByte();
}

int32_t FileReader::ReadInt(bool skip) {
    // Nothing can ever be read: end at once rather than scan forever.
    if (!memory && !stream)
        return -1;
    int32_t value = 0;
    bool digitSeen = false;
    while (position <= size) {
        const uint8_t byte = ReadByte();
        if (byte >= '0' && byte <= '9') {
            const int32_t digit = byte - '0';
            // Saturate instead of overflowing on an endless run of digits.
            value = value > (INT32_MAX - digit) / 10 ? INT32_MAX : value * 10 + digit;
            digitSeen = true;
        } else if (skip && !digitSeen) {
            continue;
        } else {
            return value;
        }
    }
    return -1;
}

std::string FileReader::ReadString() {
    std::string text;
    while (position < size) {
        const uint8_t byte = ReadByte();
        if (byte == 0)
            break;
        text.push_back(static_cast<char>(byte));
    }
    return text;
}

uint64_t FileReader::ReadBytes(void* destination, uint64_t count) {
    if (position >= size)
        return 0;
    const uint64_t wanted = std::min(count, size - position);
    auto* out = static_cast<uint8_t*>(destination);
    if (memory) {
        std::memcpy(out, memory.get() + position, wanted);
        position += wanted;
        return wanted;
    }
    if (!stream)
        return 0;
    // Whole runs at once: byte-sized reads through the stream layer cost
    // more than the copy itself.
    uint64_t done = 0;
    while (done < wanted) {
        const size_t got = SDL_RWread(stream, out + done, 1, static_cast<size_t>(wanted - done));
        if (got == 0)
            break;
        done += got;
    }
    position += done;
    // A short stream still counts the bytes the data was said to hold.
    if (done < wanted) {
        std::memset(out + done, 0, wanted - done);
        position += wanted - done;
    }
    return wanted;
}

void FileReader::Seek(uint64_t newPosition) {
    if (!stream || newPosition > size)
        return;
    position = newPosition;
    SDL_RWseek(stream, static_cast<Sint64>(newPosition), RW_SEEK_SET);
}

std::unique_ptr<uint8_t[]> ReadAllFromRW(SDL_RWops* stream, uint64_t& length) {
    length = 0;
    if (!stream)
        return nullptr;
    const Sint64 streamSize = SDL_RWsize(stream);
    if (streamSize < 0)
        return nullptr;
    // The whole stream, wherever it stood.
    if (SDL_RWseek(stream, 0, RW_SEEK_SET) < 0)
        return nullptr;
    const uint64_t total = static_cast<uint64_t>(streamSize);
    // No file of the game comes near this size: a stream that says it is
    // larger is not read whole. A size no buffer can hold is a failed read,
    // never an exception.
    if (total > kLargestWholeRead)
        return nullptr;
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[total + 1]);
    if (!buffer)
        return nullptr;
    uint64_t done = 0;
    while (done < total) {
        const size_t got = SDL_RWread(stream, buffer.get() + done, 1, static_cast<size_t>(total - done));
        if (got == 0)
            break;
        done += got;
    }
    // A stream that reads short leaves zeros, never stale memory.
    std::memset(buffer.get() + done, 0, total - done + 1);
    length = total + 1;
    return buffer;
}
