#include "engine/image/Sprite.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/image/TarnTexture.h"
#include "engine/render/DrawBatch.h"

namespace {
TextureLoadMethod CountedMethod(TextureLoadMethod method) {
    return method == kTextureDefault ? TextureLoadMethod(kTextureNearest) : method;
}
}  // namespace

Sprite::Sprite(TextureHandle handle, const std::string& name, TextureLoadMethod method)
    : Sprite(std::move(handle), name, 1, 0.0f, 1, method) {}

Sprite::Sprite(TextureHandle handle, const std::string& name, int frameCount, float frameTime, int repeatLimit,
               TextureLoadMethod method)
    : loadMethod(CountedMethod(method)),
      texture(std::move(handle)),
      name(name),
      frameTime(frameTime),
      repeatLimit(repeatLimit),
      frameCount(std::max(frameCount, 1)) {
    SetTextureSize();
    ApplyFrameGrid();
}

Sprite::Sprite(const std::string& path, int frameCount, int repeatLimit, TextureLoadMethod method, float frameTime)
    : name(path), frameTime(frameTime), repeatLimit(repeatLimit), frameCount(std::max(frameCount, 1)) {
    Load(path, method);
    ApplyFrameGrid();
}

TarnTexture* Sprite::GetTexture() const {
    return RecordOf(texture);
}

bool Sprite::IsLoaded() const {
    const TarnTexture* record = GetTexture();
    return record && record->textureId != 0;
}

void Sprite::SetTextureSize() {
    const TarnTexture* record = GetTexture();
    if (!record)
        return;
    textureSize = {0.0f, 0.0f, static_cast<float>(record->storageWidth), static_cast<float>(record->storageHeight)};
    clip = {0.0f, 0.0f, textureSize.w, textureSize.h};
}

void Sprite::ApplyFrameGrid() {
    const int width = tarn::TruncateToInt(textureSize.w * scaleX);
    const int height = tarn::TruncateToInt(textureSize.h * scaleY);
    // The constructors count a frame count below 1 as 1; this is the one
    // place that divides by it.
    const int frameWidth = std::min(width, width / std::max(frameCount, 1));
    frameSize = {frameWidth, height};
    if (frameWidth != 0) {
        loopCount = 0;
        frameCount = width / frameWidth;
    }
    currentFrame.x = 0;
    ClipToCell(0, currentFrame.y);
}

void Sprite::ClipToCell(int column, int row) {
    // Products in double: no int overflow whatever scripts set.
    clip = {static_cast<float>(static_cast<double>(column) * frameSize.x),
            static_cast<float>(static_cast<double>(row) * frameSize.y), static_cast<float>(frameSize.x),
            static_cast<float>(frameSize.y)};
}

void Sprite::SetClip(int x, int y, int w, int h) {
    clip = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
}

void Sprite::Render(int x, int y, double angle) {
    Render(GenericPoint<int>(x, y), angle);
}

void Sprite::Render(GenericPoint<int> position, double angle) {
    const TarnTexture* record = GetTexture();
    if (!record || record->textureId == 0)
        return;
    s0 = clip.x / textureSize.w;
    s1 = (clip.x + clip.w) / textureSize.w;
    t0 = clip.y / textureSize.h;
    t1 = (clip.y + clip.h) / textureSize.h;
    tarn::Transform2D transform;
    transform.Scale(scaleX, scaleY)
        .Translate(center.x - center.x * scaleX + static_cast<float>(position.x) / scaleX + clip.w / 2.0f,
                   center.y - center.y * scaleY + static_cast<float>(position.y) / scaleY + clip.h / 2.0f)
        .Rotate(static_cast<float>(angle));
    if (flip & SDL_FLIP_HORIZONTAL)
        std::swap(s0, s1);
    if (flip & SDL_FLIP_VERTICAL)
        std::swap(t0, t1);
    // The tint's second and third values are blue and green.
    const tarn::BatchColor tint{c1, c3, c2, alpha};
    tarn::BatchVertex corners[4];
    tarn::PlaceQuad(transform, clip.w / 2.0f, clip.h / 2.0f, {s0, s1, t0, t1}, corners, tint);
    tarn::DrawBatch::Get().AddQuad(record->textureId, &record->alpha, corners);
}

void Sprite::Update(float dt) {
    // Only a frame time above 0 animates; one that is not a number does not.
    if (!(frameTime > 0.0f))
        return;
    frameClock += dt;
    // The clip follows the frame only when the frame moves: a clip set by
    // SetClip or Load stays until then.
    if (frameClock >= frameTime) {
        currentFrame.x = tarn::WrappingAdd(currentFrame.x, 1);
        frameClock = 0.0f;
        if (currentFrame.x >= frameCount) {
            loopCount = tarn::WrappingAdd(loopCount, 1);
            currentFrame.x = 0;
        }
        ClipToCell(currentFrame.x, currentFrame.y);
    }
    // Once the repeats are done the stay frame keeps showing.
    if (loopCount >= repeatLimit && stayFrame > 0) {
        currentFrame.x = stayFrame < frameCount ? stayFrame : 0;
        ClipToCell(currentFrame.x, currentFrame.y);
    }
}

void Sprite::ResetAnimation(bool nextRow) {
    loopCount = 0;
    currentFrame.x = 0;
    frameClock = 0.0f;
    if (nextRow)
        currentFrame.y = tarn::WrappingAdd(currentFrame.y, 1);
}

void Sprite::SetFrame(int column, int row) {
    if (row != -1)
        currentFrame.y = row;
    currentFrame.x = column >= frameCount ? 0 : column;
    ClipToCell(currentFrame.x, currentFrame.y);
}

GenericPoint<float> Sprite::GetFrame() const {
    return {static_cast<float>(currentFrame.x), static_cast<float>(currentFrame.y)};
}

int Sprite::GetWidth() const {
    return tarn::TruncateToInt(textureSize.w * scaleX);
}

int Sprite::GetHeight() const {
    return tarn::TruncateToInt(textureSize.h * scaleY);
}

int Sprite::GetFrameWidth() const {
    return tarn::TruncateToInt(clip.w * scaleX);
}

int Sprite::GetFrameHeight() const {
    return tarn::TruncateToInt(clip.h * scaleY);
}

void Sprite::SetFrameCount(int count) {
    frameCount = count;
    loopCount = 0;
}

void Sprite::SetFrameTime(float time) {
    frameTime = time;
    frameClock = 0.0f;
}

void Sprite::SetCenter(GenericPoint<float> point) {
    center = point;
    centerSet = true;
}

void Sprite::SetScale(GenericPoint<float> scale) {
    scaleX = scale.x;
    scaleY = scale.y;
}

void Sprite::ReBlend(uint8_t b1, uint8_t b2, uint8_t b3) {
    c1 = static_cast<float>(b1) / 255.0f;
    c2 = static_cast<float>(b2) / 255.0f;
    c3 = static_cast<float>(b3) / 255.0f;
}

void Sprite::SetAlpha(uint8_t a) {
    alpha = static_cast<float>(a) / 255.0f;
}

uint8_t Sprite::GetAlpha() const {
    return static_cast<uint8_t>(std::clamp(tarn::TruncateToInt(alpha * 255.0f), 0, 255));
}

void Sprite::SetGrid(int w, int h) {
    const int width = tarn::TruncateToInt(textureSize.w * scaleX);
    const int height = tarn::TruncateToInt(textureSize.h * scaleY);
    // A cell is at most the scaled texture, and may be negative as a
    // negative scale makes it: its clip then runs leftward or upward and the
    // texture repeats there, so nothing is read outside it. The division
    // cannot overflow: the scaled width is never INT_MIN.
    frameSize = {std::min(w, width), std::min(h, height)};
    if (frameSize.x != 0) {
        loopCount = 0;
        frameCount = width / frameSize.x;
    }
}
