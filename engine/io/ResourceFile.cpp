/*
 * Reads a package's index into a name-to-entry map and hands out each entry as an in-memory SDL
 * stream that owns a copy of its bytes. Open must succeed before OpenEntry. OpenEntry checks the
 * entry against the package size, seeks the shared reader to the entry and copies it out. The
 * stream callbacks below then read, seek and free that copy.
 */
#include "engine/io/ResourceFile.h"

#include <cstring>

#include "engine/log/Console.h"

namespace {
struct OwnedBytes {
    std::unique_ptr<uint8_t[]> bytes;
    size_t size = 0;
    // OwnedSeek keeps this between 0 and size, and OwnedRead relies on that to compute the bytes
    // left.
    Sint64 position = 0;
};

OwnedBytes* Owned(SDL_RWops* rw) {
    return static_cast<OwnedBytes*>(rw->hidden.unknown.data1);
}

Sint64 OwnedSize(SDL_RWops* rw) {
    return static_cast<Sint64>(Owned(rw)->size);
}

Sint64 OwnedSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    OwnedBytes* owned = Owned(rw);
    Sint64 base = 0;
    if (whence == RW_SEEK_CUR)
        base = owned->position;
    else if (whence == RW_SEEK_END)
        base = static_cast<Sint64>(owned->size);
    const Sint64 target = base + offset;
    // SDL_SetError returns -1, which is the failure value of a seek.
    if (target < 0)
        return SDL_SetError("Seek before the start of the entry");
    // A target past the end stops at the end: with size 10, a seek to 15 leaves position 10.
    owned->position = std::min<Sint64>(target, static_cast<Sint64>(owned->size));
    return owned->position;
}

size_t OwnedRead(SDL_RWops* rw, void* out, size_t size, size_t count) {
    OwnedBytes* owned = Owned(rw);
    if (size == 0 || count == 0)
        return 0;
    const size_t left = owned->size - static_cast<size_t>(owned->position);
    // Only whole items are read: with 10 bytes left, size 4 and count 3 give 2 items and 8 bytes
    // copied.
    const size_t items = std::min(count, left / size);
    std::memcpy(out, owned->bytes.get() + owned->position, items * size);
    owned->position += static_cast<Sint64>(items * size);
    return items;
}

size_t OwnedWrite(SDL_RWops*, const void*, size_t, size_t) {
    SDL_SetError("Package entries are read-only");
    return 0;
}

int OwnedClose(SDL_RWops* rw) {
    // Closing frees both the owned copy and the stream itself.
    delete Owned(rw);
    SDL_FreeRW(rw);
    return 0;
}
}  // namespace

SDL_RWops* MakeOwningMemoryStream(std::unique_ptr<uint8_t[]> bytes, size_t size) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw)
        return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = OwnedSize;
    rw->seek = OwnedSeek;
    rw->read = OwnedRead;
    rw->write = OwnedWrite;
    rw->close = OwnedClose;
    // The stream owns its bytes through data1 until OwnedClose deletes them.
    rw->hidden.unknown.data1 = new OwnedBytes{std::move(bytes), size, 0};
    return rw;
}

bool ResourceFile::Open(const std::string& path) {
    if (!reader.Open(path, true, true))
        return false;
    const uint64_t fileSize = reader.GetSize();
    auto readU32 = [this] {
        uint32_t value = 0;
        for (int shift = 0; shift < 32; shift += 8)
            value |= static_cast<uint32_t>(reader.ReadU8()) << shift;
        return value;
    };

    // The index must fit the file: a cut-short index is a broken package,
    // not a set of entries read from zeros.
    auto cutShort = [&path] {
        SDL_SetError("%s is no package: its index runs past its end", path.c_str());
        return false;
    };
    if (fileSize < 2)
        return cutShort();
    count = static_cast<uint16_t>(reader.ReadU8());
    // The entry count is two little-endian bytes, in the same byte order as readU32's four.
    count |= static_cast<uint16_t>(reader.ReadU8() << 8);
    uint64_t index = 2;
    entries.clear();
    order.clear();
    for (uint32_t i = 0; i < count; ++i) {
        // index counts the bytes the index has used so far; each record's 9 fixed bytes, and then
        // its name, must fit before they are read. One entry with a 5-byte name gives an
        // indexLength of 2 + 9 + 5 = 16.
        if (index + 9 > fileSize)
            return cutShort();
        Entry entry;
        entry.size = readU32();
        entry.offset = readU32();
        const uint8_t length = reader.ReadU8();
        index += 9;
        if (index + length > fileSize)
            return cutShort();
        std::string name;
        name.reserve(length);
        for (uint32_t c = 0; c < length; ++c)
            name.push_back(static_cast<char>(reader.ReadByte()));
        index += length;
        // A name ends at its first 0 byte.
        name.resize(std::strlen(name.c_str()));
        // A repeated name keeps its first place in the listing but takes the later record's size
        // and offset.
        if (!entries.count(name))
            order.push_back(name);
        entries[name] = entry;
    }
    indexLength = index;
    packagePath = path;
    return true;
}

bool ResourceFile::LiesInside(const Entry& entry) const {
    // Offsets and sizes come from the file: an entry that reaches past its
    // end cannot be read, but the package's other entries still can.
    const uint64_t end = indexLength + entry.offset + static_cast<uint64_t>(entry.size);
    return end <= reader.GetSize();
}

const ResourceFile::Entry* ResourceFile::Find(const std::string& name) const {
    auto it = entries.find(name);
    return it == entries.end() ? nullptr : &it->second;
}

std::vector<std::string> ResourceFile::ListFiles() const {
    return order;
}

SDL_RWops* ResourceFile::OpenEntry(const std::string& name) {
    // The callers log a missing stream with SDL's error text as its reason.
    const Entry* entry = Find(name);
    if (!entry) {
        SDL_SetError("no entry of that name was found");
        return nullptr;
    }
    if (entry->size == 0) {
        SDL_SetError("the entry of that name is empty");
        return nullptr;
    }
    if (!LiesInside(*entry)) {
        PrintTaggedF("ResourceFile::OpenEntry", "Entry [%s] of %s lies outside the package", name, packagePath);
        SDL_SetError("the entry lies outside its package");
        return nullptr;
    }
    // One reader serves every entry, so each open first seeks it to its entry.
    reader.Seek(indexLength + entry->offset);
    auto bytes = std::make_unique_for_overwrite<uint8_t[]>(entry->size);
    reader.ReadBytes(bytes.get(), entry->size);
    return MakeOwningMemoryStream(std::move(bytes), entry->size);
}
