#include "engine/assets/AssetMannager.h"

#include <GL/glew.h>

#include "engine/image/TarnTexture.h"
#include "engine/log/Console.h"

namespace {
// Managers are numbered from 1 in the order they were made; the log lines
// name them by it.
int32_t managerCount = 0;

const char* const kMakeTexture = "AssetMannager::makeTexture";
}  // namespace

AssetMannager::AssetMannager() : id(++managerCount) {}

AssetMannager::~AssetMannager() {
    DropTables();
}

void AssetMannager::DropTables() {
    sounds.clear();
    textures.clear();
}

AssetMannager& AssetMannager::GetGlobal() {
    static AssetMannager global;
    return global;
}

template <typename Loader>
TextureHandle AssetMannager::FindOrMake(const std::string& key, Loader&& load, bool& made) {
    made = false;
    TextureHandle& entry = textures[key];
    if (RecordOf(entry))
        return entry;
    // A failed load leaves the key without a handle; the next request tries
    // again.
    TarnTexture* record = load();
    if (!record) {
        entry.reset();
        return nullptr;
    }
    entry = std::make_shared<AssetSlot<TarnTexture>>(record);
    made = true;
    return entry;
}

TextureHandle AssetMannager::makeTexture(TextureLoadMethod method, const std::string& path) {
    bool made = false;
    TextureHandle handle = FindOrMake(path, [&] { return Sprite::Preload(path, method); }, made);
    if (made && logFlag)
        PrintTaggedF(kMakeTexture, "Made texture for [%s] no alias in  manager %d", path, id);
    return handle;
}

TextureHandle AssetMannager::makeTexture(TextureLoadMethod method, const std::string& path, const std::string& key) {
    const std::string& used = key.empty() ? path : key;
    bool made = false;
    TextureHandle handle = FindOrMake(used, [&] { return Sprite::Preload(path, method); }, made);
    if (made && logFlag)
        PrintTaggedF(kMakeTexture, "Made texture for [%s] = [%s] in  manager %d", path, key, id);
    return handle;
}

TextureHandle AssetMannager::makeTexture(SDL_RWops* stream, TextureLoadMethod method, const std::string& key) {
    if (!stream)
        return nullptr;
    bool made = false;
    TextureHandle handle = FindOrMake(
        key,
        [&] {
            TarnTexture* record = Sprite::Preload(stream, method, key);
            if (!record)
                PrintTaggedF(kMakeTexture, "Failed to create. %s in %d", key, id);
            return record;
        },
        made);
    if (made && logFlag)
        PrintTaggedF(kMakeTexture, "Made texture RW for [%s] no alias in  manager %d", key, id);
    return handle;
}

TextureHandle AssetMannager::makeTexture(const std::string& path, const ColorReplacer& replacer,
                                         TextureLoadMethod method) {
    bool made = false;
    TextureHandle handle = FindOrMake(path, [&] { return Sprite::Preload(path, replacer, method); }, made);
    if (made && logFlag)
        PrintTaggedF(kMakeTexture, "Made replace texture for [%s] no alias in  manager %d", path, id);
    return handle;
}

void AssetMannager::Erase() {
    for (auto& [key, handle] : textures) {
        if (!RecordOf(handle))
            continue;
        // The slot stays with whoever still holds the handle, empty.
        ReleaseTarnTexture(handle->record.release());
        handle.reset();
    }
    textures.clear();
    sounds.clear();
}

Sprite AssetMannager::MakeSprite(const std::string& path) {
    TextureHandle handle = makeTexture(kTextureNearest, path);
    if (!RecordOf(handle))
        return Sprite();
    return Sprite(std::move(handle), path, kTextureDefault);
}

Sprite AssetMannager::MakeSprite(const std::string& path, int frameCount, float frameTime) {
    TextureHandle handle = makeTexture(kTextureNearest, path);
    if (!RecordOf(handle))
        return Sprite();
    return Sprite(std::move(handle), path, frameCount, frameTime, 1, kTextureDefault);
}

TextureHandle AssetMannager::MakeReplacedTexture(Sprite, std::string path, ColorReplacer replacer) {
    return makeTexture(path, replacer, kTextureNearest);
}
