#include "game/flow/map/Tileset.h"

#include <utility>

#include "engine/image/TarnTexture.h"

Tileset::Tileset(int, int, const Sprite& sprite) {
    SetSprite(sprite);
}

void Tileset::SetSprite(const Sprite& newSprite) {
    sprite = newSprite;
    const TarnTexture* texture = sprite.GetTexture();
    if (!texture || texture->textureId == 0) {
        rows = 1;
        columns = 1;
        sheetWidth = 0;
        sheetHeight = 0;
        return;
    }
    sheetWidth = tarn::TruncateToInt(static_cast<double>(texture->storageWidth) * sprite.scaleX);
    sheetHeight = tarn::TruncateToInt(static_cast<double>(texture->storageHeight) * sprite.scaleY);
    columns = sheetWidth / tileWidth;
    rows = sheetHeight / tileHeight;
}

bool Tileset::Corners(uint16_t tile, int32_t transform, TileCorners& out) const {
    // A sheet narrower or lower than one tile (or none at all) holds no
    // tile to show.
    if (columns <= 0 || rows <= 0 || sheetWidth <= 0 || sheetHeight <= 0)
        return false;
    // The remainder keeps the sign: any negative transform but a multiple
    // of four hides the tile.
    const int turns = transform % 4;
    if (turns < 0)
        return false;
    const int column = tile % columns;
    const int row = tile / columns;
    float left = static_cast<float>(column * tileWidth) / static_cast<float>(sheetWidth);
    float right = static_cast<float>(column * tileWidth + tileWidth) / static_cast<float>(sheetWidth);
    float top = static_cast<float>(row * tileHeight) / static_cast<float>(sheetHeight);
    float bottom = static_cast<float>(row * tileHeight + tileHeight) / static_cast<float>(sheetHeight);
    if (transform & 4)
        std::swap(left, right);
    if (transform & 8)
        std::swap(top, bottom);
    // Each quarter turn hands every corner the coordinates of the corner
    // before it (clockwise).
    const float s[4] = {left, right, right, left};
    const float t[4] = {top, top, bottom, bottom};
    for (int corner = 0; corner < 4; ++corner) {
        const int from = (corner - turns + 4) % 4;
        out.s[corner] = s[from];
        out.t[corner] = t[from];
    }
    return true;
}
