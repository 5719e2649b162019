#include "engine/io/ResourceManager.h"

#include "engine/log/Console.h"

// Every way of giving no stream leaves its own reason as SDL's error text,
// which the callers' failure lines print: otherwise they would print
// whatever error some earlier call left.

ResourceManager& ResourceManager::GetInstance() {
    static ResourceManager manager;
    return manager;
}

ResourceFile* ResourceManager::GetPackage(const std::string& alias) {
    auto it = packages.find(alias);
    return it == packages.end() ? nullptr : it->second.get();
}

bool ResourceManager::Load(const std::string& path, const std::string& aliasGiven) {
    const std::string alias = aliasGiven.empty() ? path : aliasGiven;
    if (GetPackage(alias)) {
        PrintTaggedF("ResourceManager::Load", "Not loading [%s] because alias already in use.", path);
        return false;
    }
    auto package = std::make_unique<ResourceFile>();
    if (!package->Open(path)) {
        PrintTaggedF("ResourceManager::Load", "Cannot load file [%s]", path);
        return false;
    }
    packages[alias] = std::move(package);
    return true;
}

SDL_RWops* ResourceManager::GetFile(const std::string& address) {
    const size_t colon = address.find(':');
    if (colon == std::string::npos) {
        SDL_SetError("%s names no package entry", address.c_str());
        return nullptr;
    }
    if (colon < 4) {
        PrintTaggedF("ResourceManager::GetFile", "Trying to load resourcefile named [%s]. Too shor name.\n",
                     address.substr(0, colon));
        SDL_SetError("the package alias %s is too short", address.substr(0, colon).c_str());
        return nullptr;
    }
    return GetFile(address.substr(0, colon), address.substr(colon + 1));
}

namespace {
// An alias that is not mounted is mounted on demand from the file of the
// same name in the base folder; it must stay a plain name in that folder.
bool IsPlainFileName(const std::string& alias) {
    return alias.find('/') == std::string::npos && alias.find('\\') == std::string::npos &&
           alias.find("..") == std::string::npos;
}
}  // namespace

SDL_RWops* ResourceManager::GetFile(const std::string& alias, const std::string& name) {
    ResourceFile* package = GetPackage(alias);
    if (!package) {
        if (!IsPlainFileName(alias)) {
            PrintTaggedF("ResourceManager::GetFile", "Refusing to mount [%s]: not a plain file name", alias);
            SDL_SetError("the package alias %s is not a plain file name", alias.c_str());
        } else if (Load(alias, "")) {
            package = GetPackage(alias);
        } else {
            // The mount's own reason (a missing file, a broken index) is
            // kept; it is copied first, as SDL formats into its own buffer.
            const std::string why = SDL_GetError();
            SDL_SetError("the package %s cannot be mounted (%s)", alias.c_str(), why.c_str());
        }
        if (!package) {
            PrintTaggedF("ResourceManager::GetFile", "Cannot load file %s:%s", alias, name);
            return nullptr;
        }
    }
    return package->OpenEntry(name);
}

bool ResourceManager::Unload(const std::string& alias) {
    auto it = packages.find(alias);
    if (it == packages.end() || !it->second)
        return false;
    // The alias stays known, with no package behind it.
    it->second.reset();
    return true;
}

void ResourceManager::CloseAll() {
    packages.clear();
}
