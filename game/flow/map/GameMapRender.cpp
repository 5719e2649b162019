// Drawing a tile layer: only the cells in the camera view, as quads on the
// tileset's texture in the draw batch.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/image/TarnTexture.h"
#include "engine/render/DrawBatch.h"
#include "game/flow/map/GameMap.h"
#include "game/flow/map/Tileset.h"

namespace {
// Whole tiles, rounded down and up; 64-bit so that no camera value wraps.
int64_t FloorDiv16(int64_t value) {
    return value >= 0 ? value / 16 : -((-value + 15) / 16);
}
int64_t CeilDiv16(int64_t value) {
    return -FloorDiv16(-value);
}
int Within(int64_t value, int64_t low, int64_t high) {
    return static_cast<int>(std::clamp(value, low, std::max(low, high)));
}
}  // namespace

CellRange VisibleCellRange(const GenericRect<int>& camera, GenericPoint<int> mapSize) {
    const int64_t firstColumn = FloorDiv16(camera.x) - 2;
    const int64_t firstRow = FloorDiv16(camera.y) - 2;
    // The ends count from the first cells before those are held at 0.
    const int64_t endColumn = CeilDiv16(camera.w) + firstColumn + 3;
    const int64_t endRow = CeilDiv16(camera.h) + firstRow + 3;
    CellRange range;
    range.firstColumn = Within(firstColumn, 0, INT32_MAX);
    range.firstRow = Within(firstRow, 0, INT32_MAX);
    range.endColumn = Within(endColumn, INT32_MIN, mapSize.x);
    range.endRow = Within(endRow, INT32_MIN, mapSize.y);
    return range;
}

bool GameMap::ReportMissingLayer(int layer) {
    if (layer >= 0 && layer < tiles.depth)
        return false;
    // The level draws its usual layers whatever the map holds; one warning
    // per missing layer is enough.
    if (std::find(reportedLayers.begin(), reportedLayers.end(), layer) == reportedLayers.end()) {
        reportedLayers.push_back(layer);
        tilegrid::CheckAxis(3, tiles.depth, layer);
    }
    return true;
}

void GameMap::RenderLayer(const Tileset& tileset, int layer) {
    if (ReportMissingLayer(layer))
        return;
    const TarnTexture* texture = tileset.sprite.GetTexture();
    if (!texture || texture->textureId == 0 || tileset.columns <= 0 || tileset.rows <= 0)
        return;
    const GenericRect<int>& camera = Camera::GetInstance().rect;
    const CellRange range = VisibleCellRange(camera, {tiles.width, tiles.height});

    // Cells never overlap, so the order among them does not show: the
    // opaque ones go first, drawn without blending, then the rest; clear
    // ones and those outside the view are left out by the batch.
    struct Quad {
        tarn::BatchVertex corners[4];
        tarn::Cover cover = tarn::Cover::kBlended;
    };
    static std::vector<Quad> opaque;
    static std::vector<Quad> blended;
    opaque.clear();
    blended.clear();
    tarn::DrawBatch& batch = tarn::DrawBatch::Get();
    tarn::Transform2D transform;
    transform.Translate(8.0f, 8.0f);
    const size_t plane = static_cast<size_t>(tiles.width) * static_cast<size_t>(tiles.height);
    const TileCell* layerCells = tiles.cells.data() + static_cast<size_t>(layer) * plane;
    TileCorners corners;
    for (int y = range.firstRow; y < range.endRow; ++y) {
        const TileCell* rowCells = layerCells + static_cast<size_t>(y) * static_cast<size_t>(tiles.width);
        const float py = static_cast<float>(16.0 * y - camera.y);
        for (int x = range.firstColumn; x < range.endColumn; ++x) {
            const TileCell& cell = rowCells[x];
            if (!tileset.Corners(cell.tile, cell.transform, corners))
                continue;
            const float px = static_cast<float>(16.0 * x - camera.x);
            const float xs[4] = {px - 8.0f, px + 8.0f, px + 8.0f, px - 8.0f};
            const float ys[4] = {py - 8.0f, py - 8.0f, py + 8.0f, py + 8.0f};
            Quad quad;
            for (int corner = 0; corner < 4; ++corner) {
                transform.Apply(xs[corner], ys[corner], quad.corners[corner]);
                quad.corners[corner].s = corners.s[corner];
                quad.corners[corner].t = corners.t[corner];
            }
            const tarn::Cover cover = batch.CoverOf(texture->textureId, &texture->alpha, quad.corners);
            if (cover == tarn::Cover::kNone)
                continue;
            quad.cover = cover;
            (cover == tarn::Cover::kOpaque ? opaque : blended).push_back(quad);
        }
    }
    for (const auto* list : {&opaque, &blended})
        for (const Quad& quad : *list)
            batch.AddQuad(texture->textureId, quad.corners, quad.cover);
}
