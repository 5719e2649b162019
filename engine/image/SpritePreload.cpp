// Making textures from image files, package entries and streams, and
// taking them for a sprite through the global asset manager.
#include <SDL.h>

#include "engine/assets/AssetMannager.h"
#include "engine/image/ColorReplacer.h"
#include "engine/image/ImageDecoder.h"
#include "engine/image/Sprite.h"
#include "engine/image/TarnTexture.h"
#include "engine/io/BasePath.h"
#include "engine/io/FileReader.h"
#include "engine/io/ResourceManager.h"
#include "engine/log/Console.h"

namespace {
// When decoding fails there are no pixels, so no texture is made and null reaches the caller; the
// decoder has already put the reason in SDL's error text.
TarnTexture* Upload(const tarn::DecodedImage& image, TextureLoadMethod method) {
    if (!image)
        return nullptr;
    return MakeTarnTexture(image.pixels.get(), image.width, image.height, method);
}
}  // namespace

TarnTexture* Sprite::Preload(const std::string& path, TextureLoadMethod method) {
    // The default method becomes nearest before anything is made, as in the other overloads and in
    // Load.
    if (method == kTextureDefault)
        method = kTextureNearest;
    // Package entries come from the resource manager as a stream. This overload owns that stream
    // and closes it after the stream overload, which leaves it open.
    if (IsResourceAddress(path)) {
        SDL_RWops* stream = ResourceManager::GetInstance().GetFile(path);
        if (!stream)
            return nullptr;
        TarnTexture* texture = Preload(stream, method, path);
        SDL_RWclose(stream);
        return texture;
    }
    // Other paths are relative to the base path. The failure line prints the full path and SDL's
    // error text from the open.
    const std::string fullPath = GetBasePath(path);
    SDL_RWops* file = OpenRegularFile(fullPath);
    if (!file) {
        PrintTaggedF("Sprite::Preload", "[Standard]Cannot preload sprite [%s] because: %s", fullPath, SDL_GetError());
        return nullptr;
    }
    // The whole file is decoded into pixels the image owns before the file is closed, so closing
    // it does not touch the image.
    const tarn::DecodedImage image = tarn::DecodeImageStream(file);
    SDL_RWclose(file);
    return Upload(image, method);
}

TarnTexture* Sprite::Preload(SDL_RWops* stream, TextureLoadMethod method, const std::string& name) {
    if (method == kTextureDefault)
        method = kTextureNearest;
    // A null stream, as from a package entry that could not be opened, is logged by name and
    // yields null.
    if (!stream) {
        PrintTaggedF("Sprite::Preload", "Cannot preload rw sprite [%s]", name);
        return nullptr;
    }
    return Upload(tarn::DecodeImageStream(stream), method);
}

TarnTexture* Sprite::Preload(const std::string& path, const ColorReplacer& replacer, TextureLoadMethod method) {
    if (method == kTextureDefault)
        method = kTextureNearest;
    // An empty path yields null without any message.
    if (path.empty())
        return nullptr;
    tarn::DecodedImage image;
    if (IsResourceAddress(path)) {
        SDL_RWops* stream = ResourceManager::GetInstance().GetFile(path);
        if (!stream) {
            Console::GetInstance(true).PrintLine("Error loading [" + path + "]: " + SDL_GetError());
            return nullptr;
        }
        image = tarn::DecodeImageStream(stream);
        SDL_RWclose(stream);
    } else {
        // A missing picture is a fault of the content: the reader names it.
        FileReader reader;
        // The file is read whole into memory and decoded from there. The decoded image owns its
        // pixels, so the reader can be closed afterwards.
        if (!reader.Open(path, true) || !reader.LoadToMemory())
            return nullptr;
        image = tarn::DecodeImage(reader.GetMemory(), reader.GetSize());
        reader.Close();
    }
    if (!image)
        return nullptr;
    // The decoder caps width × height at kMaxImagePixels, so the count fits. Each pixel is read as
    // one little-endian word, looked up once without chaining, and written back in place before
    // the upload.
    const size_t count = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
    for (size_t i = 0; i < count; ++i)
        image.SetWord(i, replacer.Get(image.Word(i)));
    return Upload(image, method);
}

bool Sprite::Load(const std::string& path, TextureLoadMethod method) {
    if (method == kTextureDefault)
        method = kTextureNearest;
    // The scale returns to 1 even when the load then fails.
    scaleX = scaleY = 1.0f;
    if (IsResourceAddress(path)) {
        SDL_RWops* stream = ResourceManager::GetInstance().GetFile(path);
        // A null stream still goes to the stream overload, which logs the failure; only a stream
        // that exists is closed here.
        const bool loaded = Load(stream, method, path);
        if (stream)
            SDL_RWclose(stream);
        return loaded;
    }
    // The new handle is kept even on failure. In that case the texture size and clip keep their
    // old values, because SetTextureSize is skipped.
    texture = AssetMannager::GetGlobal().makeTexture(method, path);
    if (!IsLoaded())
        return false;
    SetTextureSize();
    return true;
}

bool Sprite::Load(SDL_RWops* stream, TextureLoadMethod method, const std::string& name) {
    scaleX = scaleY = 1.0f;
    texture = AssetMannager::GetGlobal().makeTexture(stream, method, name);
    if (!IsLoaded()) {
        Console::GetInstance(true).PrintLine(Format("Cannot load rwop sprite FAAAAIL [%s]", name));
        return false;
    }
    SetTextureSize();
    return true;
}
