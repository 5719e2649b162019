#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/io/FileReader.h"

// One mounted package (".kelp"): an entry count (16-bit), index records
// (size u32, offset u32, name length u8, name) and then the entries' bytes.
// Offsets count from the end of the index. The file stays open while mounted.
class ResourceFile {
public:
    struct Entry {
        uint32_t size = 0;
        uint32_t offset = 0;
    };

    bool Open(const std::string& path);
    std::vector<std::string> ListFiles() const;
    // A new stream over a copy of the named entry; none when the entry is
    // missing, empty or reaches past the end of the package file, and then
    // SDL's error text says which. Closing the stream frees the copy.
    SDL_RWops* OpenEntry(const std::string& name);

    uint16_t GetCount() const { return count; }
    uint64_t GetIndexLength() const { return indexLength; }
    const Entry* Find(const std::string& name) const;

private:
    bool LiesInside(const Entry& entry) const;

    FileReader reader;
    std::string packagePath;
    uint16_t count = 0;
    uint64_t indexLength = 0;
    std::unordered_map<std::string, Entry> entries;
    std::vector<std::string> order;
};

// A stream over bytes it owns; closing it frees them. Independent of the
// package it was read from.
SDL_RWops* MakeOwningMemoryStream(std::unique_ptr<uint8_t[]> bytes, size_t size);
