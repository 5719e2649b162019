/*
 * Caches textures and sounds for each manager, in maps keyed by path or alias. Every make call
 * goes through FindOrMake, which returns the cached handle while its slot still holds a record and
 * otherwise runs the loader. Erase frees the records through the engine and OpenAL, empties the
 * slots that holders share, and clears both tables. DropTables, which the destructor calls, only
 * clears the maps: a record then lives on in its slot as long as any holder keeps the handle.
 * MakeSprite and MakeSound wrap handles in Sprite and Sound values, and return default ones when
 * loading failed.
 */
#include "engine/assets/AssetMannager.h"

#include <AL/al.h>

#include "engine/audio/SoundLoader.h"
#include "engine/audio/SoundSourcePool.h"
#include "engine/image/TarnTexture.h"
#include "engine/log/Console.h"

namespace {
// Managers are numbered from 1 in the order they were made; the log lines
// name them by it.
int32_t managerCount = 0;

const char* const kMakeTexture = "AssetMannager::makeTexture";

// The handle of the key, or a new one when the loader gives a record. A
// failed load leaves the key without a handle; the next request tries
// again.
template <typename Record, typename Loader>
AssetHandle<Record> FindOrMake(std::unordered_map<std::string, AssetHandle<Record>>& table, const std::string& key,
                               Loader&& load, bool& made) {
    made = false;
    // operator[] inserts an empty handle for a new key. After a failed load the key stays in the
    // table with a null handle.
    AssetHandle<Record>& entry = table[key];
    // A handle whose slot was emptied counts as missing and gets a new slot; earlier holders keep
    // the empty one.
    if (RecordOf(entry))
        return entry;
    Record* record = load();
    if (!record) {
        entry.reset();
        return nullptr;
    }
    // The slot takes ownership of the record.
    entry = std::make_shared<AssetSlot<Record>>(record);
    made = true;
    return entry;
}
}  // namespace

// The first manager made gets 1. The global manager is made on the first GetGlobal, so its number
// depends on when that happens.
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

TextureHandle AssetMannager::makeTexture(TextureLoadMethod method, const std::string& path) {
    bool made = false;
    TextureHandle handle = FindOrMake(textures, path, [&] { return Sprite::Preload(path, method); }, made);
    if (made && logFlag)
        PrintTaggedF(kMakeTexture, "Made texture for [%s] no alias in  manager %d", path, id);
    return handle;
}

TextureHandle AssetMannager::makeTexture(TextureLoadMethod method, const std::string& path, const std::string& key) {
    // With an empty key the path serves as the key, but the texture is always loaded from path.
    const std::string& used = key.empty() ? path : key;
    bool made = false;
    TextureHandle handle = FindOrMake(textures, used, [&] { return Sprite::Preload(path, method); }, made);
    if (made && logFlag)
        PrintTaggedF(kMakeTexture, "Made texture for [%s] = [%s] in  manager %d", path, key, id);
    return handle;
}

TextureHandle AssetMannager::makeTexture(SDL_RWops* stream, TextureLoadMethod method, const std::string& key) {
    // A null stream returns a null handle and leaves the table untouched.
    if (!stream)
        return nullptr;
    bool made = false;
    TextureHandle handle = FindOrMake(
        textures, key,
        [&] {
            TarnTexture* record = Sprite::Preload(stream, method, key);
            // Failures are logged whether or not logFlag is set.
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
    TextureHandle handle = FindOrMake(textures, path, [&] { return Sprite::Preload(path, replacer, method); }, made);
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
    for (auto& [key, handle] : sounds) {
        SoundBuffer* record = RecordOf(handle);
        // Sounds without a buffer keep their slot's record, but their table entry still goes with
        // the clear below.
        if (!record || record->buffer == 0)
            continue;
        // Detached first because OpenAL does not delete a buffer that sources still use.
        SoundSourcePool::GetInstance().DetachBuffer(record->buffer);
        alDeleteBuffers(1, &record->buffer);
        CheckALError("erasing assets");
        handle->record.reset();
        handle.reset();
    }
    sounds.clear();
}

SoundHandle AssetMannager::makeSound(const std::string& path) {
    bool made = false;
    SoundHandle handle = FindOrMake(sounds, path, [&] { return PreloadSoundFile(path); }, made);
    if (made && logFlag)
        PrintTaggedF("AssetMannager::makeSound", "Lets alloc [%s] in %d", path, id);
    return handle;
}

Sound AssetMannager::MakeSound(const std::string& path) {
    SoundHandle handle = makeSound(path);
    if (!RecordOf(handle))
        return Sound();
    return Sound(std::move(handle), path);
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

Sprite AssetMannager::MakeReplacedSprite(const std::string& path, const ColorReplacer& replacer) {
    // The sprite is built even from a null handle; IsLoaded then decides between it and a default
    // Sprite.
    Sprite sprite(MakeReplacedTexture(Sprite(), path, replacer), path, 1, 1.0f, 1, kTextureDefault);
    if (!sprite.IsLoaded())
        return Sprite();
    sprite.alpha = 1.0f;
    return sprite;
}
