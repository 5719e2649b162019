#pragma once
// A sprite sheet cut into 16 x 16 tiles. Tile n is the tile in column
// n mod columns and row n div columns, counted from the top-left.
#include <cstdint>

#include "engine/image/Sprite.h"

// The texture coordinates of one tile's quad, corner by corner: top-left,
// top-right, bottom-right, bottom-left on screen.
struct TileCorners {
    float s[4];
    float t[4];
};

class Tileset {
public:
    // The tile size asked for is not used: tiles are always 16 x 16.
    Tileset(int tileWidth, int tileHeight, const Sprite& sprite);

    // Takes a copy of the sprite and cuts its scaled texture into tiles; a
    // sprite without a texture counts as one tile.
    void SetSprite(const Sprite& sprite);

    // The quad of tile `tile` drawn with `transform` (quarter turns in the
    // low two bits, 4 mirrors left-right, 8 upside down). False when the
    // tile is not drawn: a negative transform, or a sheet too small to hold
    // one tile.
    bool Corners(uint16_t tile, int32_t transform, TileCorners& out) const;

    Sprite sprite;
    int tileWidth = 16;
    int tileHeight = 16;
    int rows = 1;
    int columns = 1;
    // The scaled sheet in whole pixels; 0 without a texture.
    int sheetWidth = 0;
    int sheetHeight = 0;
};
