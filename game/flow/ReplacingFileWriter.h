#pragma once
// Writes a file under the base folder through a temporary beside it
// ("<path>.new"): the temporary is pushed to the disk and renamed over the
// file only once it is complete, so a failure or a kill in the middle never
// leaves a half-written file behind: the reader finds the old one or the new.
#include <string>

#include "engine/io/FileWriter.h"

class ReplacingFileWriter {
public:
    ReplacingFileWriter() = default;
    // A temporary that was never committed is removed.
    ~ReplacingFileWriter();
    ReplacingFileWriter(const ReplacingFileWriter&) = delete;
    ReplacingFileWriter& operator=(const ReplacingFileWriter&) = delete;

    // Creates the temporary; false (logged by the writer) when it cannot.
    bool Open(const std::string& path);
    // Where the bytes go until Commit.
    FileWriter& Out() { return writer; }
    // Closes the temporary, pushes it to the disk and renames it over the
    // file. False when any step failed: the old file is then untouched and
    // the temporary removed.
    bool Commit();

    static std::string TemporaryOf(const std::string& path) { return path + ".new"; }

private:
    void Discard();

    FileWriter writer;
    std::string path;
};
