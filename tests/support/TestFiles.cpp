/*
 * Writes fixture files below the engine's base path and reads files back whole. It also captures
 * standard output through GoogleTest. The executable's folder is kept in a function-local static,
 * so it still names the original folder after the base path moves elsewhere.
 */
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/io/BasePath.h"
#include "engine/log/Console.h"

namespace tarn::test {

void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::filesystem::path path(GetBasePath(name));
    // Missing parent folders are created, so a name such as "tree1/game/x.cpp" is written in one
    // call.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void WriteText(const std::string& name, const std::string& text) {
    WriteFile(name, std::vector<uint8_t>(text.begin(), text.end()));
}

std::string ReadText(const std::string& fullPath) {
    std::ifstream in(fullPath, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration. A file that
    // cannot be opened gives an empty string.
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string CapturedStdout(const std::function<void()>& body) {
    testing::internal::CaptureStdout();
    body();
    return testing::internal::GetCapturedStdout();
}

std::string CloseAndReadConsoleFile() {
    // The log is closed first, so everything it wrote has reached console.txt before the file is
    // read.
    Console::GetInstance(true).CloseFile();
    return ReadText(GetBasePath("console.txt"));
}

namespace {
std::string& ExeFolder() {
    static std::string folder;
    return folder;
}
}  // namespace

void SetExecutableFolder(const std::string& folder) {
    ExeFolder() = folder;
}

const std::string& ExecutableFolder() {
    return ExeFolder();
}

}  // namespace tarn::test
