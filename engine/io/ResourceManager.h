#pragma once
#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/io/ResourceFile.h"

// Mounts packages under aliases and hands out streams over their entries,
// addressed as "alias:name" (the alias needs at least four characters).
class ResourceManager {
public:
    static ResourceManager& GetInstance();

    bool Load(const std::string& path, const std::string& alias);
    SDL_RWops* GetFile(const std::string& address);
    SDL_RWops* GetFile(const std::string& alias, const std::string& name);
    bool Unload(const std::string& alias);
    void CloseAll();
    // The package mounted under the alias, or none.
    ResourceFile* GetPackage(const std::string& alias);

private:
    ResourceManager() = default;
    std::unordered_map<std::string, std::unique_ptr<ResourceFile>> packages;
};
