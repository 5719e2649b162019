/*
 * Writes a file through its ".new" temporary and puts it in place with a rename once it is closed
 * and synced. Discard handles every failure.
 */
#include "game/flow/ReplacingFileWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "engine/io/BasePath.h"

namespace {
// Pushes the file's bytes to the disk, so the rename never publishes a file
// that is not all there.
bool SyncFile(const std::string& fullPath) {
    // The temporary is reopened read-only only to get a descriptor for fsync. A failed open or
    // sync stops the commit.
    const int fd = ::open(fullPath.c_str(), O_RDONLY);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}
}  // namespace

ReplacingFileWriter::~ReplacingFileWriter() {
    // A non-empty path means Open succeeded and Commit has not, so the temporary is still there to
    // remove.
    if (!path.empty())
        Discard();
}

bool ReplacingFileWriter::Open(const std::string& newPath) {
    // A second Open while one is pending is refused, and so is a temporary that cannot be created.
    if (!path.empty() || !writer.Open(TemporaryOf(newPath)))
        return false;
    path = newPath;
    return true;
}

bool ReplacingFileWriter::Commit() {
    if (path.empty())
        return false;
    const std::string temporary = GetBasePath(TemporaryOf(path));
    const bool written = writer.Close() && SyncFile(temporary);
    // The rename runs only after a good close and sync. If it fails, the target file keeps its old
    // contents.
    if (!written || std::rename(temporary.c_str(), GetBasePath(path).c_str()) != 0) {
        Discard();
        return false;
    }
    // Clearing the path keeps the destructor from removing the file that was just renamed into
    // place.
    path.clear();
    return true;
}

void ReplacingFileWriter::Discard() {
    writer.Close();
    std::remove(GetBasePath(TemporaryOf(path)).c_str());
    path.clear();
}
