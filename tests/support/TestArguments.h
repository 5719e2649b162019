#pragma once
// Options of a test program of its own, beside GoogleTest's: "--name=value"
// on its command line. CTest never passes them, so the lists of cases it
// keeps are always the ordinary ones.
#include <optional>
#include <string>

namespace tarn::test {

// Kept by the test main before GoogleTest reads its flags, as the lists of
// parameterised cases are made while it does.
void KeepTestArguments(int argc, char** argv);

// The value of "--name=value", or none when the option was not given.
std::optional<std::string> TestArgument(const std::string& name);

}  // namespace tarn::test
