#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/GenericPoint.h"

// The random seed the arguments ask for: the number after the first "-s"
// that has one (text that is no number gives 0), else the fallback.
int64_t SeedFromArguments(const std::vector<std::string>& args, int64_t fallback);

// The engine's few process-wide settings: window mode, whether sound is
// available, the logical screen size and the command-line arguments.
class ConfigManager {
public:
    static ConfigManager& GetInstance();

    GenericPoint<int> GetLogicalSize() const { return logicalSize; }
    std::vector<std::string> GetArgs() const { return args; }
    void AddArg(const std::string& arg) { args.push_back(arg); }
    void PrintArgs() const;
    void SetWindowIcon(const std::string& address);

    int32_t GetWindowMode() const { return windowMode; }
    bool IsSoundAvailable() const { return soundAvailable; }
    void SetSoundAvailable(bool available) { soundAvailable = available; }

private:
    ConfigManager() = default;

    int32_t windowMode = 1;
    bool soundAvailable = false;
    GenericPoint<int> logicalSize{160, 144};
    std::vector<std::string> args;
};
