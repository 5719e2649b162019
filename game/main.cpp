/*
 * Passes every command-line argument, the program name included, to the configuration manager,
 * prints them and returns 0.
 */
#include "engine/core/ConfigManager.h"
#include "engine/log/Console.h"

int main(int argc, char** argv) {
    for (int i = 0; i < argc; ++i)
        ConfigManager::GetInstance().AddArg(argv[i]);
    ConfigManager::GetInstance().PrintArgs();
    return 0;
}
