/*
 * Picks out the lines of a log text that contain any noise mark, compared in lower case, and skips
 * the known first-start lines; NoisyText joins what NoisyLines finds into one newline-ended text.
 */
#include "tests/support/LogNoise.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace tarn::test {
namespace {

// Matched without regard to case.
constexpr const char* kNoiseMarks[] = {"warning", "error",     "invalid",   "fail",  "missing",
                                       "cannot",  "cannost",   "undefined", "unknow", "not found",
                                       "aaa",     "piston death", "wall death", "trying to summon"};
constexpr const char* kFirstStartLines[] = {"Cannot find settings."};

// "console.txt" puts the frame number before each line: "[12]text".
std::string WithoutFrameNumber(const std::string& line) {
    if (line.empty() || line[0] != '[')
        return line;
    const size_t close = line.find(']');
    // Without a closing bracket, or with "[]", there is no frame number, and the line is compared
    // whole.
    if (close == std::string::npos || close == 1)
        return line;
    for (size_t i = 1; i < close; ++i)
        if (!std::isdigit(static_cast<unsigned char>(line[i])))
            return line;
    // "[12]text" gives "text", while "[1a]text" is returned whole because of the non-digit.
    return line.substr(close + 1);
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

std::vector<std::string> NoisyLines(const std::string& log) {
    std::vector<std::string> noisy;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        // getline leaves the carriage return of a CRLF line in place; dropping it lets "Cannot
        // find settings." match exactly.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string text = WithoutFrameNumber(line);
        if (std::find(std::begin(kFirstStartLines), std::end(kFirstStartLines), text) != std::end(kFirstStartLines))
            continue;
        // The marks are searched in the whole line, frame number included, while the first-start
        // list is compared only with the text after the frame number.
        const std::string lower = Lower(line);
        for (const char* mark : kNoiseMarks) {
            if (lower.find(mark) != std::string::npos) {
                noisy.push_back(line);
                break;
            }
        }
    }
    return noisy;
}

std::string NoisyText(const std::string& log) {
    std::string text;
    for (const std::string& line : NoisyLines(log))
        text += line + "\n";
    return text;
}

}  // namespace tarn::test
