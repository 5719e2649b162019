#include "engine/core/ConfigManager.h"

#include "engine/log/Console.h"

ConfigManager& ConfigManager::GetInstance() {
    static ConfigManager instance;
    return instance;
}

void ConfigManager::PrintArgs() const {
    Console& console = Console::GetInstance(true);
    if (args.empty()) {
        console.PrintLine("There are no args\n");
        return;
    }
    for (size_t i = 0; i < args.size(); ++i)
        console.PrintLine(Format("Argument [%d]: %s", static_cast<int>(i), args[i]));
}
