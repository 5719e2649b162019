#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/assets/AssetHandle.h"
#include "engine/audio/Sound.h"
#include "engine/image/ColorReplacer.h"
#include "engine/image/Sprite.h"
#include "engine/render/TextureLoadMethod.h"
#include "engine/core/ScriptTracked.h"

// A cache of textures and sound buffers by key (normally the path or
// package address): asking again for a key gives the same handle, so every
// sprite of a kind shares one texture and every sound of a name one buffer.
// Each state owns one; a global one serves loads outside states.
class AssetMannager : public ScriptTracked {
public:
    using TextureTable = std::unordered_map<std::string, TextureHandle>;
    using SoundTable = std::unordered_map<std::string, SoundHandle>;

    AssetMannager();
    // Forgets the tables; textures and buffers stay until the end of the
    // process (only Erase releases them).
    ~AssetMannager();
    AssetMannager(const AssetMannager&) = delete;
    AssetMannager& operator=(const AssetMannager&) = delete;

    static AssetMannager& GetGlobal();

    // Each answers the handle of the key, loading the image when the key has
    // none yet, or none when the image cannot be made.
    TextureHandle makeTexture(TextureLoadMethod method, const std::string& path);
    // Under a key of its own (an empty key means the path).
    TextureHandle makeTexture(TextureLoadMethod method, const std::string& path, const std::string& key);
    // The stream stays open.
    TextureHandle makeTexture(SDL_RWops* stream, TextureLoadMethod method, const std::string& key);
    // Recoloured by the replacer, under the path: whichever of this and the
    // plain path form runs first decides the picture.
    TextureHandle makeTexture(const std::string& path, const ColorReplacer& replacer, TextureLoadMethod method);

    // The sound buffer of the file (plain path or package address), loaded
    // when the key has none yet; none when it cannot be loaded.
    SoundHandle makeSound(const std::string& path);
    // A sound on this manager's buffer of the file, or a sound without
    // buffer when it cannot be loaded.
    Sound MakeSound(const std::string& path);

    // Loads the image's texture (nearest filtering) under the key alias (an
    // empty alias means the path), so that later requests for the alias
    // find it without loading; a key that holds a texture already keeps it.
    // True when no texture came back.
    bool LoadSprite(const std::string& path, const std::string& alias) {
        return RecordOf(makeTexture(kTextureNearest, path, alias)) == nullptr;
    }

    // Releases every texture and buffer and empties both tables. Holders of
    // the handles keep empty slots: they draw and play nothing.
    void Erase();
    // Forgets both tables without releasing anything.
    void DropTables();

    // A sprite on the texture of the image, or a sprite without texture.
    Sprite MakeSprite(const std::string& path);
    // An animated sprite: frameCount frames across one row.
    Sprite MakeSprite(const std::string& path, int frameCount, float frameTime);
    TextureHandle MakeReplacedTexture(Sprite unused, std::string path, ColorReplacer replacer);
    // A one-frame sprite (frame time 1.0) on the image recoloured by the
    // replacer, or a sprite without texture.
    Sprite MakeReplacedSprite(const std::string& path, const ColorReplacer& replacer);

    int32_t GetId() const { return id; }
    void SetLogging(bool value) { logFlag = value; }
    bool IsLogging() const { return logFlag; }
    const TextureTable& GetTextures() const { return textures; }
    const SoundTable& GetSounds() const { return sounds; }

private:
    int32_t id;
    TextureTable textures;
    SoundTable sounds;
    bool logFlag = false;
};
