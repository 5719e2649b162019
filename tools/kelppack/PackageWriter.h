#pragma once
// Builds ".kelp" resource packages: a 16-bit entry count, one index record
// per entry (size u32, offset u32 from the end of the index, name length u8,
// name), then the entries' bytes back to back. All integers little-endian.
#include <cstdint>
#include <string>
#include <vector>

namespace kelp {

class PackageWriter {
public:
    // Adds an entry; false (with the reason in Error()) for a name longer
    // than 255 bytes, more than 65535 entries or data past 4 GiB.
    bool Add(const std::string& name, std::vector<uint8_t> bytes);
    bool AddFile(const std::string& name, const std::string& path);
    // Adds every regular file below the folder, named by its path relative
    // to the folder with '/' separators, in sorted order.
    bool AddFolder(const std::string& folder);

    std::vector<uint8_t> Build() const;
    bool Write(const std::string& path) const;
    const std::string& Error() const { return error; }

private:
    struct Entry {
        std::string name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Entry> entries;
    uint64_t dataSize = 0;
    mutable std::string error;
};

}  // namespace kelp
