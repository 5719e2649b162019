#pragma once
#include <SDL.h>

#include <string>

#include "engine/assets/AssetHandle.h"
#include "engine/math/GenericPoint.h"
#include "engine/math/GenericRect.h"
#include "engine/math/SafeInt.h"
#include "engine/render/TextureLoadMethod.h"
#include "engine/core/ScriptTracked.h"

class ColorReplacer;
struct TarnTexture;

// A picture on a shared texture: draws a rectangle of it (the clip) at a
// position, tinted, scaled, rotated and flipped, and can step through a grid
// of frames on its own clock. Copies share the texture and animate on their
// own. Times are in the engine's time step (tenths of a second).
class Sprite : public ScriptTracked {
public:
    Sprite() = default;
    // On a texture handle of an asset manager; one frame over the whole
    // texture.
    Sprite(TextureHandle handle, const std::string& name, TextureLoadMethod method);
    // On a texture handle, cut into frameCount frames across.
    Sprite(TextureHandle handle, const std::string& name, int frameCount, float frameTime, int repeatLimit,
           TextureLoadMethod method);
    // Loads the image through the global asset manager. The method is used
    // for the load only.
    Sprite(const std::string& path, int frameCount, int repeatLimit, TextureLoadMethod method, float frameTime);

    // Texture making, for the asset managers. A method of 0 counts as 1.
    static TarnTexture* Preload(const std::string& path, TextureLoadMethod method);
    // The caller keeps and closes the stream.
    static TarnTexture* Preload(SDL_RWops* stream, TextureLoadMethod method, const std::string& name);
    // The image with every pixel recoloured by the replacer.
    static TarnTexture* Preload(const std::string& path, const ColorReplacer& replacer, TextureLoadMethod method);

    // Takes the global asset manager's texture for the image; the name and
    // the stored method stay.
    bool Load(const std::string& path, TextureLoadMethod method);
    bool Load(SDL_RWops* stream, TextureLoadMethod method, const std::string& name);

    // Texture size and clip from the texture, when there is one.
    void SetTextureSize();
    void SetClip(int x, int y, int w, int h);
    // Draws the clip with its top-left corner at the position (centre
    // (0, 0)), scaled, turned by angle degrees about its middle.
    void Render(GenericPoint<int> position, double angle);
    void Render(int x, int y, double angle);
    void Update(float dt);
    void ResetAnimation(bool nextRow);
    // A row of -1 keeps the row; a column past the frames shows column 0.
    void SetFrame(int column, int row);
    GenericPoint<float> GetFrame() const;
    int GetWidth() const;
    int GetHeight() const;
    int GetFrameWidth() const;
    int GetFrameHeight() const;
    // The frame shown once the repeat limit is reached; 0 or less: none.
    void SetStayLastFrame(int frame) { stayFrame = frame; }
    void SetFrameCount(int count);
    int GetFrameCount() const { return frameCount; }
    void SetFrameTime(float time);
    float GetFrameTime() const { return frameTime; }
    bool IsLoaded() const;
    void SetCenter(GenericPoint<float> point);
    GenericPoint<float> GetCenter() const { return center; }
    void SetRepeatTimes(int times) { repeatLimit = times; }
    int GetRepeatTimes() const { return repeatLimit; }
    bool IsAnimationOver() const { return loopCount >= repeatLimit; }
    void SetScaleX(float x) { scaleX = x; }
    void SetScaleY(float y) { scaleY = y; }
    void SetScale(GenericPoint<float> scale);
    GenericPoint<float> GetScale() const { return {scaleX, scaleY}; }
    // The tint: red, blue, green (drawn as c1, c3, c2).
    void ReBlend(uint8_t b1, uint8_t b2, uint8_t b3);
    void SetAlpha(uint8_t a);
    uint8_t GetAlpha() const;
    // Frame cells of w × h, each at most the scaled texture's side; the
    // clip stays.
    void SetGrid(int w, int h);
    GenericPoint<int> GetGrid() const { return frameSize; }
    // Any number is kept as given (SDL's flip values, or a script's); only
    // its two flip bits act when drawn. It is kept as an int, as SDL's flip
    // type holds no values beyond its two bits.
    void SetFlip(int value) { flip = value; }
    int GetFlip() const { return flip; }
    Sprite* GetMe() { return this; }

    // The texture record drawn, or none (no handle, or its manager erased it).
    TarnTexture* GetTexture() const;

    TextureLoadMethod loadMethod{kTextureLinear};
    TextureHandle texture;
    // Bit 0 mirrors left-right, bit 1 upside down.
    int flip = SDL_FLIP_NONE;
    std::string name;
    float c1 = 1.0f;
    float c2 = 1.0f;
    float c3 = 1.0f;
    float alpha = 1.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float frameClock = 0.0f;
    // 0 or less: the sprite does not animate.
    float frameTime = 0.0f;
    int loopCount = 0;
    int repeatLimit = 1;
    int frameCount = 1;
    int stayFrame = 0;
    // x is the column (the frame), y the row.
    GenericPoint<int> currentFrame{0, 0};
    GenericPoint<int> frameSize{0, 0};
    GenericRect<float> textureSize;
    GenericRect<float> clip;
    GenericPoint<float> center{0.0f, 0.0f};
    bool centerSet = false;
    // Recomputed by every Render.
    float s0 = 0.0f;
    float s1 = 0.0f;
    float t0 = 0.0f;
    float t1 = 0.0f;

private:
    // Cuts the scaled texture into frameCount frames across and shows the
    // first of the current row.
    void ApplyFrameGrid();
    // The clip of a grid cell.
    void ClipToCell(int column, int row);
};

