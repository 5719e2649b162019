#include "engine/text/Text.h"

#include <GL/glew.h>

#include <algorithm>

#include "engine/core/Game.h"
#include "engine/image/ImageDecoder.h"
#include "engine/image/TarnTexture.h"
#include "engine/io/BasePath.h"
#include "engine/io/FileReader.h"
#include "engine/io/ResourceManager.h"
#include "engine/log/Console.h"
#include "engine/render/DrawBatch.h"
#include "engine/text/FontCache.h"

namespace {
bool ShuttingDown() {
    const Game* game = Game::GetInstance();
    return game && game->IsQuitting();
}

SDL_Surface* RenderSurface(TTF_Font* font, const std::string& text, TextStyle style, SDL_Color color,
                           SDL_Color background) {
    switch (style) {
    case kTextSolid: return TTF_RenderText_Solid(font, text.c_str(), color);
    case kTextShaded: return TTF_RenderText_Shaded(font, text.c_str(), color, background);
    case kTextBlended: return TTF_RenderText_Blended(font, text.c_str(), color);
    }
    SDL_SetError("Unknown text style %d", static_cast<int>(style));
    return nullptr;
}

// The rendered surface as R, G, B, A bytes in a texture whose storage is
// rounded up to powers of two; none when a surface or the texture cannot be
// made.
TarnTexture* UploadSurface(SDL_Surface* rendered, TextureLoadMethod method) {
    SDL_Surface* converted = SDL_CreateRGBSurfaceWithFormat(0, rendered->w, rendered->h, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!converted)
        return nullptr;
    SDL_SetSurfaceAlphaMod(rendered, 255);
    SDL_BlitSurface(rendered, nullptr, converted, nullptr);

    GLuint id = 0;
    // Without a GL context there is nothing to make the texture in.
    if (SDL_GL_GetCurrentContext())
        glGenTextures(1, &id);
    if (id == 0) {
        SDL_FreeSurface(converted);
        return nullptr;
    }
    const int storageWidth = static_cast<int>(NextPowerOfTwo(static_cast<uint32_t>(rendered->w)));
    const int storageHeight = static_cast<int>(NextPowerOfTwo(static_cast<uint32_t>(rendered->h)));
    glBindTexture(GL_TEXTURE_2D, id);
    SetTextureFilter(method);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, storageWidth, storageHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, converted->pitch / 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, rendered->w, rendered->h, GL_RGBA, GL_UNSIGNED_BYTE, converted->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    SDL_FreeSurface(converted);

    auto* texture = new TarnTexture;
    texture->textureId = id;
    texture->storageWidth = storageWidth;
    texture->storageHeight = storageHeight;
    texture->usedWidth = rendered->w;
    texture->usedHeight = rendered->h;
    texture->loadMethod = kTextureNearest;
    texture->pixelFormat = GL_RGBA;
    return texture;
}
}  // namespace

Text::Text(const std::string& fontPath, int size, TextStyle style, const std::string& text, SDL_Color color)
    : background{0, 0, 0, 0}, text(text), style(style), size(size), color(color), empty(false) {
    InternalSetFont(fontPath);
    RemakeTexture();
}

Text::Text(const std::string& text, int size, SDL_Color color) : Text(kDefaultFont, size, kTextSolid, text, color) {}

Text& Text::operator=(const Text& other) {
    text = other.text;
    font = other.font;
    width = other.width;
    height = other.height;
    working = other.working;
    alpha = other.alpha;
    rotation = other.rotation;
    background = other.background;
    size = other.size;
    style = other.style;
    color = other.color;
    scaleX = other.scaleX;
    scaleY = other.scaleY;
    texture.reset();
    RemakeTexture();
    return *this;
}

void Text::InternalSetFont(const std::string& path) {
    const std::string key = FontCacheKey(path, size);
    FontCacheTable& cache = GetFontCache();
    if (auto cached = cache.find(key); cached != cache.end()) {
        font = cached->second;
        working = true;
        return;
    }
    // The font reads its stream for as long as it is open and closes it
    // with itself. A plain path opens only as a regular file.
    const bool inPackage = IsResourceAddress(path);
    SDL_RWops* source = inPackage ? ResourceManager::GetInstance().GetFile(path) : OpenRegularFile(GetBasePath(path));
    font = source ? TTF_OpenFontRW(source, 1, size) : nullptr;
    fontKey = key;
    if (font) {
        working = true;
        cache[key] = font;
    } else {
        working = false;
        // The reader knows the font by its path; the key is the cache's own.
        PrintTaggedF("Text::InternalSetFont", "Cannot load font [%s] because %s", path, SDL_GetError());
    }
}

void Text::RemakeTexture() {
    if (!working)
        return;
    if (text.empty()) {
        width = 0.0f;
        empty = true;
        return;
    }
    empty = false;
    if (ShuttingDown())
        return;
    if (!font) {
        Console::GetInstance(true).PrintLine("[TXT:RemakeTexture] there is no font");
        return;
    }
    if (text.size() > kLongestLineBytes) {
        PrintTaggedF("Text::RemakeTexture", "[Warning] A line of %zu bytes is longer than can be drawn; it is not drawn",
                     text.size());
        DropTexture();
        return;
    }
    // A line whose texture (each side rounded up to a power of two) would
    // be wider or taller than the driver's largest could not be drawn, and
    // would take its pixels' memory for nothing (a long text at a large
    // size: gigabytes). It is measured as it is rendered, byte by byte as
    // Latin-1.
    const auto largestSide = static_cast<uint32_t>(tarn::MaxImageSide());
    int measuredWidth = 0;
    int measuredHeight = 0;
    if (TTF_SizeText(font, text.c_str(), &measuredWidth, &measuredHeight) == 0 &&
        (NextPowerOfTwo(static_cast<uint32_t>(std::max(measuredWidth, 0))) > largestSide ||
         NextPowerOfTwo(static_cast<uint32_t>(std::max(measuredHeight, 0))) > largestSide)) {
        PrintTaggedF("Text::RemakeTexture", "[Warning] A line of %d x %d pixels is larger than can be drawn; it is not drawn",
                     measuredWidth, measuredHeight);
        DropTexture();
        return;
    }
    SDL_Surface* rendered = RenderSurface(font, text, style, color, background);
    if (!rendered) {
        Console::GetInstance(true).PrintLine(std::string("[Text:RemakeTexture] Surface not loaded ") + SDL_GetError() +
                                             " (" + text + ")");
        return;
    }
    const TextureLoadMethod method = loadMethod == kTextureDefault ? TextureLoadMethod(kTextureNearest) : loadMethod;
    TarnTexture* made = UploadSurface(rendered, method);
    SDL_FreeSurface(rendered);
    if (!made)
        return;
    texture = TextTextureHandle(made, ReleaseTarnTexture);
    width = static_cast<float>(made->usedWidth);
    height = static_cast<float>(made->usedHeight);
}

// A line that cannot be drawn: nothing is drawn, and nothing is tried again
// until the text changes.
void Text::DropTexture() {
    texture.reset();
    width = height = 0.0f;
    empty = true;
}

void Text::Render(int x, int y, int flags) {
    if (!working || empty)
        return;
    if (flags & 1)
        x = static_cast<int>(static_cast<float>(x) - scaleX * width);
    if (flags & 2)
        y = static_cast<int>(static_cast<float>(y) - scaleY * height);
    if (flags & 4)
        x = static_cast<int>(static_cast<float>(x) - scaleX * width * 0.5f);
    if (flags & 8)
        y = static_cast<int>(static_cast<float>(y) - scaleY * height * 0.5f);
    if (!font)
        return;
    // A texture lost to a failed remake gets two more tries.
    for (int attempt = 0; attempt < 2 && !texture; ++attempt)
        RemakeTexture();
    if (!texture)
        return;
    const TarnTexture& record = *texture;
    const float u = static_cast<float>(record.usedWidth) / static_cast<float>(record.storageWidth);
    const float v = static_cast<float>(record.usedHeight) / static_cast<float>(record.storageHeight);
    const float a = static_cast<float>(alpha) / 255.0f;
    tarn::Transform2D transform;
    transform.Translate(static_cast<float>(x) + width / 2.0f, static_cast<float>(y) + height / 2.0f).Rotate(rotation);
    tarn::BatchVertex corners[4];
    tarn::PlaceQuad(transform, width / 2.0f, height / 2.0f, {0.0f, u, 0.0f, v}, corners, {1.0f, 1.0f, 1.0f, a});
    // The storage beyond the rendered text is never written: its alpha is
    // not known, so the quad is blended (or left out when clear).
    tarn::DrawBatch::Get().AddQuad(record.textureId, nullptr, corners);
}

void Text::SetText(const std::string& value) {
    text = value;
    RemakeTexture();
}

void Text::SetFont(const std::string& path) {
    InternalSetFont(path);
    RemakeTexture();
}

void Text::SetColor(SDL_Color value) {
    if (!working || !font)
        return;
    color = value;
    RemakeTexture();
}

void Text::SetStyle(TextStyle value) {
    if (font)
        style = value;
}

void Text::SetAliasign(TextureLoadMethod method) {
    loadMethod = method;
    RemakeTexture();
}

void Text::Close() {
    if (!texture)
        return;
    working = false;
    font = nullptr;
}
