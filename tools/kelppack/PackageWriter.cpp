/*
 * Collects named byte entries in memory, then serialises them all at once into the package layout
 * described in the header. Add is the one gate every entry passes through; AddFile and AddFolder
 * read from disk and feed it, and each stops at its first failure with the reason stored in error.
 * Build lays out the entry count, the index and then the data, and Write writes that buffer to
 * disk. The entries are held until the writer is destroyed, so the whole package sits in memory
 * while it is built.
 */
#include "tools/kelppack/PackageWriter.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace kelp {
namespace fs = std::filesystem;

namespace {
// Writes low byte first, so 0x01020304 becomes 04 03 02 01.
void PutU32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}
}  // namespace

bool PackageWriter::Add(const std::string& name, std::vector<uint8_t> bytes) {
    if (name.size() > 255) {
        error = "entry name longer than 255 bytes: " + name;
        return false;
    }
    // Checked before the push, so the count never passes 65535 and fits the 16-bit count Build
    // writes.
    if (entries.size() >= 65535) {
        error = "more than 65535 entries";
        return false;
    }
    // dataSize is 64-bit, so this sum cannot wrap, and the cap keeps every offset Build computes
    // within a u32.
    if (dataSize + bytes.size() > 0xFFFFFFFFull) {
        error = "package data past 4 GiB at " + name;
        return false;
    }
    dataSize += bytes.size();
    entries.push_back({name, std::move(bytes)});
    return true;
}

bool PackageWriter::AddFile(const std::string& name, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Add(name, std::move(bytes));
}

bool PackageWriter::AddFolder(const std::string& folder) {
    std::error_code ec;
    std::vector<fs::path> files;
    // increment(ec) is used instead of ++ so that a failed step sets ec and ends the loop instead
    // of throwing.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // Hidden files (editor and version-control droppings) are not content.
        if (it->path().filename().string().rfind('.', 0) == 0) {
            if (it->is_directory())
                it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file())
            files.push_back(it->path());
    }
    if (ec) {
        error = "cannot walk " + folder + ": " + ec.message();
        return false;
    }
    // Sorting makes the package order independent of the order the directory walk happens to
    // return.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        // Files added before a failing one stay in the writer.
        if (!AddFile(fs::relative(file, folder).generic_string(), file.string()))
            return false;
    }
    return true;
}

std::vector<uint8_t> PackageWriter::Build() const {
    std::vector<uint8_t> out;
    const auto count = static_cast<uint16_t>(entries.size());
    out.push_back(static_cast<uint8_t>(count & 0xFF));
    out.push_back(static_cast<uint8_t>(count >> 8));
    // Offsets count from the end of the index, so entries of 10 and 5 bytes get offsets 0 and 10.
    uint32_t offset = 0;
    for (const Entry& entry : entries) {
        PutU32(out, static_cast<uint32_t>(entry.bytes.size()));
        PutU32(out, offset);
        out.push_back(static_cast<uint8_t>(entry.name.size()));
        out.insert(out.end(), entry.name.begin(), entry.name.end());
        offset += static_cast<uint32_t>(entry.bytes.size());
    }
    for (const Entry& entry : entries)
        out.insert(out.end(), entry.bytes.begin(), entry.bytes.end());
    return out;
}

bool PackageWriter::Write(const std::string& path) const {
    const std::vector<uint8_t> bytes = Build();
    std::error_code ec;
    const fs::path target(path);
    // If this fails, the failure shows up when the temporary file is opened below.
    if (target.has_parent_path())
        fs::create_directories(target.parent_path(), ec);
    // Written beside the target and renamed, so a reader never sees half a package.
    const std::string temporary = path + ".part";
    {
        // The stream closes at the end of this scope, so the file is complete before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot create " + temporary;
            return false;
        }
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            error = "cannot write " + temporary;
            return false;
        }
    }
    fs::rename(temporary, target, ec);
    if (ec) {
        error = "cannot rename " + temporary + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace kelp
