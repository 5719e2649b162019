#include "engine/io/ResourceManager.h"

#include "engine/log/Console.h"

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
    if (colon == std::string::npos)
        return nullptr;
    if (colon < 4) {
        PrintTaggedF("ResourceManager::GetFile", "Trying to load resourcefile named [%s]. Too shor name.\n",
                     address.substr(0, colon));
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
            package = nullptr;
        } else if (Load(alias, "")) {
            package = GetPackage(alias);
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
