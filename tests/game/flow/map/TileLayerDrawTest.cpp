// Drawing tile layers: which cells the camera lets through, how a cell's
// transform turns and mirrors its tile, and the pixels a drawn layer leaves
// in the screen target.
#include <gtest/gtest.h>

#include <GL/glew.h>

#include "engine/camera/Camera.h"
#include "engine/core/StartFlags.h"
#include "game/flow/DisplaySettings.h"
#include "game/flow/map/Tileset.h"
#include "tests/engine/image/ImageFixtures.h"
#include "tests/game/flow/map/MapFixtures.h"
#include "tests/support/EngineHarness.h"

using namespace tarn::test;

TEST(TileLayerDraw, VisibleCellRange) {
    struct Case {
        GenericRect<int> camera;
        GenericPoint<int> map;
        int c0, r0, c1, r1;
    };
    const Case cases[] = {
        {{0, 0, 160, 144}, {100, 100}, 0, 0, 11, 10},
        {{40, 24, 160, 144}, {100, 100}, 0, 0, 13, 11},
        {{1000, 800, 160, 144}, {100, 100}, 60, 48, 73, 60},
        {{0, 0, 161, 145}, {100, 100}, 0, 0, 12, 11},
        // Left of and above the map the ends still count from the first
        // cells before those are held at 0.
        {{-40, -20, 160, 144}, {100, 100}, 0, 0, 8, 8},
        {{48, 56, 160, 144}, {16, 16}, 1, 1, 14, 13},
        {{0, 0, 160, 144}, {5, 4}, 0, 0, 5, 4},
        // Past the map's right edge nothing is left.
        {{2000, 0, 160, 144}, {100, 10}, 123, 0, 100, 10},
    };
    for (const Case& c : cases) {
        const CellRange range = VisibleCellRange(c.camera, c.map);
        const std::string what = std::to_string(c.camera.x) + "," + std::to_string(c.camera.y);
        EXPECT_EQ(range.firstColumn, c.c0) << what;
        EXPECT_EQ(range.firstRow, c.r0) << what;
        EXPECT_EQ(range.endColumn, c.c1) << what;
        EXPECT_EQ(range.endRow, c.r1) << what;
    }
}

TEST(TileLayerDraw, TransformsTurnAndMirrorTheTile) {
    // A sheet of 4 x 2 tiles, 64 x 32 pixels: tile 5 spans s 0.25 to 0.5 and
    // t 0.5 to 1.
    Tileset tileset(16, 16, Sprite());
    tileset.columns = 4;
    tileset.rows = 2;
    tileset.sheetWidth = 64;
    tileset.sheetHeight = 32;
    constexpr float L = 0.25f, R = 0.5f, T = 0.5f, B = 1.0f;
    struct Case {
        int32_t transform;
        bool drawn;
        // top-left, top-right, bottom-right, bottom-left
        float s[4];
        float t[4];
    };
    const Case cases[] = {
        {0, true, {L, R, R, L}, {T, T, B, B}},
        {1, true, {L, L, R, R}, {B, T, T, B}},
        {2, true, {R, L, L, R}, {B, B, T, T}},
        {3, true, {R, R, L, L}, {T, B, B, T}},
        {4, true, {R, L, L, R}, {T, T, B, B}},
        {8, true, {L, R, R, L}, {B, B, T, T}},
        {5, true, {R, R, L, L}, {B, T, T, B}},
        {16, true, {L, R, R, L}, {T, T, B, B}},  // higher bits do nothing
        {-1, false, {}, {}},
        {-5, false, {}, {}},
        // A negative multiple of four keeps its turn count 0, and its bits 2
        // and 3 are set.
        {-4, true, {R, L, L, R}, {B, B, T, T}},
    };
    for (const Case& c : cases) {
        TileCorners corners{};
        ASSERT_EQ(tileset.Corners(5, c.transform, corners), c.drawn) << c.transform;
        if (!c.drawn)
            continue;
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(corners.s[i], c.s[i]) << "transform " << c.transform << " corner " << i;
            EXPECT_FLOAT_EQ(corners.t[i], c.t[i]) << "transform " << c.transform << " corner " << i;
        }
    }
    TileCorners corners{};
    ASSERT_TRUE(tileset.Corners(0, 0, corners));
    EXPECT_FLOAT_EQ(corners.s[2], 0.25f);
    EXPECT_FLOAT_EQ(corners.t[2], 0.5f);
    // A sheet without a whole tile shows nothing.
    tileset.columns = 0;
    EXPECT_FALSE(tileset.Corners(0, 0, corners));
}

namespace {


class TileLayerPixels : public testing::Test {
protected:
    TileLayerPixels() : engine(kWindowOnly) {
        // The game's vsync setting is applied now rather than by the first
        // frame, so that its lines stay out of what the tests capture.
        ApplyVsyncSetting();
        WritePng("sheet.png", 64, 32, SheetPixels(16, 16));
        WritePng("narrow.png", 8, 32, SheetPixels(16, 16));
    }
    EngineHarness engine;
    AssetMannager assets;
};

// The colour a quarter of a drawn cell shows: the marker sits in the
// tile's top-left quarter.
uint32_t Quarter(const tarn::Picture& picture, int left, int top, int qx, int qy) {
    return PixelAt(picture, left + qx + 4, top + qy + 4);
}

}  // namespace

TEST_F(TileLayerPixels, TilesetCutsItsSheet) {
    struct Case {
        const char* image;
        float scale;
        int columns, rows;
    };
    const Case cases[] = {{"sheet.png", 1.0f, 4, 2}, {"sheet.png", 0.5f, 2, 1}, {"narrow.png", 1.0f, 0, 2}};
    for (const Case& c : cases) {
        Sprite sprite = assets.MakeSprite(c.image);
        sprite.SetScale({c.scale, c.scale});
        const Tileset tileset(8, 8, sprite);
        EXPECT_EQ(tileset.columns, c.columns) << c.image << " " << c.scale;
        EXPECT_EQ(tileset.rows, c.rows) << c.image << " " << c.scale;
        EXPECT_EQ(tileset.tileWidth, 16);
        EXPECT_EQ(tileset.tileHeight, 16);
    }
    const Tileset empty(16, 16, Sprite());
    EXPECT_EQ(empty.columns, 1);
    EXPECT_EQ(empty.rows, 1);
}

TEST_F(TileLayerPixels, LayerShowsTheRightTilesInTheRightPlaces) {
    // 12 x 10 cells: tile (x + y) mod 8, and in row 4 tile 5 under each
    // transform in turn.
    kelp::TileMapFile file = kelp::TileMapFile::Blank(12, 10, 1);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x)
            file.Tile(0, x, y).value = static_cast<uint16_t>((x + y) % 8);
    const int32_t transforms[] = {0, 1, 2, 3, 4, 8, 5, -1};
    for (int i = 0; i < 8; ++i) {
        file.Tile(0, 2 + i, 4).value = 5;
        file.Tile(0, 2 + i, 4).properties = {kelp::MapProperty::Number(transforms[i])};
    }
    LoadedMap loaded;
    LoadInto(loaded, BuildMap(file));
    const Tileset tileset(16, 16, assets.MakeSprite("sheet.png"));
    Camera::GetInstance().rect = {24, 8, 160, 144};

    testing::internal::CaptureStdout();
    const tarn::Picture picture = DrawFrame([&] {
        // A tint left behind by earlier drawing does not reach the tiles.
        glColor4f(1.0f, 0.0f, 0.0f, 0.5f);
        loaded.map.RenderLayer(tileset, 0);
        loaded.map.RenderLayer(tileset, 1);
    });
    DrawFrame([&] { loaded.map.RenderLayer(tileset, 1); });
    // The map has one layer: drawing another is refused with one warning.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "[Warning] Acessing coordinate 3 wich has size of 1 and requested position 1\n");

    // Cell (x, y) covers the 16 x 16 pixels from (16x - 24, 16y - 8).
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x) {
            if (y == 4 && x >= 2)
                continue;
            const int left = 16 * x - 24;
            const int top = 16 * y - 8;
            const uint32_t color = FrameColor((x + y) % 8);
            for (int qy = 0; qy < 16; qy += 8)
                for (int qx = 0; qx < 16; qx += 8) {
                    const int px = left + qx + 4;
                    const int py = top + qy + 4;
                    if (px < 0 || py < 0 || px >= 160 || py >= 144)
                        continue;
                    EXPECT_EQ(PixelAt(picture, px, py), qx == 0 && qy == 0 ? kMarker : color)
                        << "cell " << x << "," << y << " quarter " << qx << "," << qy;
                }
        }
    // Where the marker quarter of tile 5 ends up under each transform.
    const int marker[8][2] = {{0, 0}, {8, 0}, {8, 8}, {0, 8}, {8, 0}, {0, 8}, {8, 8}, {-1, -1}};
    for (int i = 0; i < 8; ++i) {
        const int left = 16 * (2 + i) - 24;
        const int top = 16 * 4 - 8;
        for (int qy = 0; qy < 16; qy += 8)
            for (int qx = 0; qx < 16; qx += 8) {
                uint32_t expected = FrameColor(5);
                if (marker[i][0] < 0)
                    expected = kBackground;
                else if (qx == marker[i][0] && qy == marker[i][1])
                    expected = kMarker;
                EXPECT_EQ(Quarter(picture, left, top, qx, qy), expected)
                    << "transform " << transforms[i] << " quarter " << qx << "," << qy;
            }
    }
    // Moved on, the view reaches past the map's last column (x = 12 would
    // start at 152) and its last row (y = 10 at 120): nothing is drawn there.
    Camera::GetInstance().rect = {40, 40, 160, 144};
    const tarn::Picture shifted = DrawFrame([&] { loaded.map.RenderLayer(tileset, 0); });
    EXPECT_EQ(PixelAt(shifted, 148, 10), FrameColor((11 + 3) % 8));
    EXPECT_EQ(PixelAt(shifted, 10, 118), FrameColor((3 + 9) % 8));
    EXPECT_EQ(PixelAt(shifted, 156, 10), kBackground);
    EXPECT_EQ(PixelAt(shifted, 10, 124), kBackground);
}

TEST_F(TileLayerPixels, SheetWithoutAWholeTileDrawsNothing) {
    LoadedMap loaded;
    LoadInto(loaded, BuildMap(kelp::TileMapFile::Blank(12, 10, 1)));
    Camera::GetInstance().rect = {0, 0, 160, 144};
    const Tileset narrow(16, 16, assets.MakeSprite("narrow.png"));
    const Tileset none(16, 16, Sprite());
    const tarn::Picture picture = DrawFrame([&] {
        loaded.map.RenderLayer(narrow, 0);
        loaded.map.RenderLayer(none, 0);
    });
    for (int y = 0; y < 144; y += 7)
        for (int x = 0; x < 160; x += 7)
            ASSERT_EQ(PixelAt(picture, x, y), kBackground) << x << "," << y;
}
