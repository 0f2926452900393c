// Any text as a tile map's ".map": a full grid of tiles of the set, small enough to place in
// pixels, or "malformed".
#include "FuzzReader.h"

#include "engine/ZE_Map.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ZE_TextReader reader = fuzz::readerOf(data, size);
    try {
        const ZE_Map::Grid g = ZE_Map::readGrid(reader, "fuzz.map", nullptr);
        fuzz::require(g.rows > 0 && g.columns > 0 && g.tileWidth > 0 && g.tileHeight > 0);
        fuzz::require(g.totalTiles > 0 &&
                      static_cast<long long>(g.tilesetRows) * g.tilesetColumns >= g.totalTiles);
        fuzz::require(static_cast<long long>(g.columns) * g.tileWidth <= ZE_Map::kMaxSidePixels &&
                      static_cast<long long>(g.rows) * g.tileHeight <= ZE_Map::kMaxSidePixels);
        fuzz::require(static_cast<long long>(g.cells.size()) ==
                      static_cast<long long>(g.rows) * g.columns);
        for (int cell : g.cells)
            fuzz::require(cell >= 0 && cell < g.totalTiles);
    } catch (const fuzz::Rejected& rejected) {
        fuzz::requireMalformed(rejected, "fuzz.map");
    }
    return 0;
}
