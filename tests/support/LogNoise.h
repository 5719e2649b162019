#pragma once
// What a normal run must not log: warnings, errors, files that cannot be
// had and the debug output a developer left behind.
#include <string>
#include <vector>

namespace tarn::test {

// The lines of the log that read as a warning, an error or debug output.
// The first start's "Cannot find settings." is no fault: a new player has
// no settings yet.
std::vector<std::string> NoisyLines(const std::string& log);

// The noisy lines as one text, one a line, for a test's message.
std::string NoisyText(const std::string& log);

}  // namespace tarn::test
