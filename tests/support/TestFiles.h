#pragma once
// Small file helpers for tests: fixtures in the test's base folder and the
// log file read back.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tarn::test {

// Writes bytes (or text) to base folder + name, creating folders.
void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes);
void WriteText(const std::string& name, const std::string& text);
std::string ReadText(const std::string& fullPath);

// Closes the log and returns the whole of "console.txt".
std::string CloseAndReadConsoleFile();

// What the body wrote to standard output (every log line goes there too).
std::string CapturedStdout(const std::function<void()>& body);

// The folder of the test executable, where the packed demo content lies.
void SetExecutableFolder(const std::string& folder);
const std::string& ExecutableFolder();

}  // namespace tarn::test
