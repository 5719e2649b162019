#pragma once
// Keeps the log's finished lines while it lives, apart from standard output
// (where bare lines that are no log lines go too).
#include <string>
#include <vector>

#include "engine/log/Console.h"

namespace tarn::test {

class LogLines {
public:
    LogLines() {
        Lines().clear();
        Console::SetLineObserver(Keep);
    }
    ~LogLines() { Console::SetLineObserver(nullptr); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    // The lines logged since the last call (or since it was made).
    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(Lines());
        return taken;
    }

private:
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
    static void Keep(const std::string& line) { Lines().push_back(line); }
};

}  // namespace tarn::test
