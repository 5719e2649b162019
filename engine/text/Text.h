#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/TextureLoadMethod.h"
#include "engine/core/ScriptTracked.h"

struct TarnTexture;

// How a text is rendered; any other value renders nothing.
enum TextStyle : int32_t {
    kTextSolid = 0,
    kTextShaded = 1,    // on the text's background colour
    kTextBlended = 2,   // anti-aliased, with alpha
};

// A text's texture: shared between copies of the text, deleted (GL texture
// included) by whichever holder lets go last.
using TextTextureHandle = std::shared_ptr<TarnTexture>;

// One line of text rendered with a TrueType font into a texture, drawn as a
// quad with alignment, rotation and alpha. Fonts come from the font cache.
class Text : public ScriptTracked {
public:
    // The longest line, in bytes, handed to the font library; a longer one
    // is not rendered (with a warning) and draws nothing. The library copies
    // a line onto the stack to measure or draw it, and a few megabytes
    // overflow the stack; a line this long is wider than the textures of
    // any driver hold.
    static constexpr size_t kLongestLineBytes = 65536;

    // No font: not working, and draws nothing.
    Text() = default;
    Text(const std::string& fontPath, int size, TextStyle style, const std::string& text, SDL_Color color);
    // With the engine's default font, solid.
    Text(const std::string& text, int size, SDL_Color color);
    // Copies share the texture.
    Text(const Text& other) = default;
    // Takes the other's text, font and looks and renders a texture of its
    // own; the font key and the load method stay.
    Text& operator=(const Text& other);
    virtual ~Text() = default;

    // Takes the font of the path at the text's size from the cache, opening
    // it there when it is not yet cached.
    void InternalSetFont(const std::string& path);
    // Renders the text into a new texture.
    void RemakeTexture();
    // Flags: 1 right-aligned on x, 2 bottom-aligned on y, 4 centred on x,
    // 8 centred on y.
    void Render(int x, int y, int flags = 0);

    void SetText(const std::string& value);
    void SetFont(const std::string& path);
    void SetColor(SDL_Color value);
    // Takes effect at the next remake.
    void SetStyle(TextStyle value);
    void SetAlpha(int value) { alpha = value; }
    void SetRotation(float degrees) { rotation = degrees; }
    void SetScaleX(float value) { scaleX = value; }
    void SetScaleY(float value) { scaleY = value; }
    void SetAliasign(TextureLoadMethod method);
    std::string GetText() const { return text; }
    float GetWidth() const { return scaleX * width; }
    float GetHeight() const { return scaleY * height; }
    bool IsWorking() const { return working; }
    // Lets go of the font; the texture stays held but is no longer drawn.
    void Close();

    // The size of the rendered text (the texture's used size).
    float width = 0.0f;
    float height = 0.0f;
    SDL_Color background{100, 100, 120, 255};
    float rotation = 0.0f;
    // The cache key of the font this text opened itself.
    std::string fontKey;
    std::string text;
    TextStyle style = kTextSolid;
    int size = 0;
    float scaleY = 1.0f;
    float scaleX = 1.0f;
    SDL_Color color{255, 255, 255, 255};
    int alpha = 255;
    // Owned by the font cache.
    TTF_Font* font = nullptr;
    bool working = false;
    TextTextureHandle texture;
    TextureLoadMethod loadMethod{kTextureDefault};
    bool empty = true;

private:
    void DropTexture();
};

// The font every text without a font of its own uses.
inline constexpr const char* kDefaultFont = "engine:default.ttf";
