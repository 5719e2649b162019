/*
 * Keeps a copy of the whole command line in a function-local static. TestArgument then finds a
 * "--name=value" option by its prefix and returns the text after the first match.
 */
#include "tests/support/TestArguments.h"

#include <vector>

namespace tarn::test {
namespace {
std::vector<std::string>& Arguments() {
    static std::vector<std::string> arguments;
    return arguments;
}
}  // namespace

void KeepTestArguments(int argc, char** argv) {
    Arguments().assign(argv, argv + argc);
}

std::optional<std::string> TestArgument(const std::string& name) {
    const std::string prefix = "--" + name + "=";
    for (const std::string& argument : Arguments())
        if (argument.starts_with(prefix))
            return argument.substr(prefix.size());
    return std::nullopt;
}

}  // namespace tarn::test
