/*
 * Loads a tile map and draws it as a scrolling, tinted layer. The constructor loads the image
 * through the base class, then loadData reads and checks the grid through readGrid, then loadTiles
 * cuts the image into tiles and marks which have any visible pixel. The layer's scroll follows two
 * floats reached through scrollXP and scrollYP, divided by parallax; both start null, which reads
 * as no scroll. A missing or malformed file ends the program through ZE_Util::fatalError.
 */
#include "engine/ZE_Map.h"

#include "engine/ZE_Display.h"
#include "engine/ZE_Hold.h"
#include "engine/ZE_TextReader.h"
#include "engine/ZE_Util.h"

#include <allegro5/allegro.h>

namespace {

// A null scroll pointer counts as a scroll of zero.
float offset(const float* p)
{
    return p ? *p : 0.0f;
}

ALLEGRO_DISPLAY* allegroDisplay(ZE_Display* display)
{
    return display ? display->getDisplay() : nullptr;
}

}  // namespace

ZE_Map::ZE_Map(std::string path, ZE_Display* display, int parallax)
    : ZE_Bitmap(path, display, nullptr), parallax(parallax)
{
    reset();
    scrollXP = nullptr;
    scrollYP = nullptr;
    // loadData must come first: loadTiles uses the tile sizes and counts it stores.
    loadData(path);
    loadTiles(path);
}

ZE_Map::~ZE_Map()
{
    // The tiles are sub-bitmaps: they go before their tileset.
    if (tiles)
        for (int t = 0; t < totalTiles; ++t)
            al_destroy_bitmap(tiles[t]);
    delete[] tiles;
    delete[] tileShows;
    delete[] cells;
    // loadTiles clears bitmap, so the tileset is destroyed here, after its sub-bitmaps.
    if (tileset)
        al_destroy_bitmap(tileset);
}

void ZE_Map::loadData(std::string path)
{
    dataName = ZE_Util::cutExtension(path) + ".map";
    ZE_TextReader reader(dataName);
    if (!reader.isOpen())
        ZE_Util::fatalError(allegroDisplay(display), "File '" + dataName + "' not found!");
    const Grid grid = readGrid(reader, dataName, display);
    rows = grid.rows;
    columns = grid.columns;
    tileWidth = grid.tileWidth;
    tileHeight = grid.tileHeight;
    tilesetRows = grid.tilesetRows;
    tilesetColumns = grid.tilesetColumns;
    totalTiles = grid.totalTiles;
    cells = new int[grid.cells.size()];
    for (size_t k = 0; k < grid.cells.size(); ++k)
        cells[k] = grid.cells[k];
}

ZE_Map::Grid ZE_Map::readGrid(ZE_TextReader& reader, const std::string& name,
                              ZE_Display* display)
{
    const std::string malformed = "File '" + name + "' is malformed!";
    Grid g;
    std::string label;
    // Seven header fields in this order, each a positive integer followed by one word, its label.
    int* header[] = {&g.rows, &g.columns, &g.tileWidth, &g.tileHeight,
                     &g.tilesetRows, &g.tilesetColumns, &g.totalTiles};
    for (int* field : header)
        if (!reader.integer(*field) || *field <= 0 || !reader.word(label))
            ZE_Util::fatalError(allegroDisplay(display), malformed);
    if (!reader.word(label))  // the heading before the grid
        ZE_Util::fatalError(allegroDisplay(display), malformed);
    // The products are taken in long long so that large headers cannot overflow int. For example,
    // a 3 by 4 tileset with totalTiles 13 is rejected, since it has only 12 cells.
    if (static_cast<long long>(g.tilesetRows) * g.tilesetColumns < g.totalTiles ||
        static_cast<long long>(g.columns) * g.tileWidth > kMaxSidePixels ||
        static_cast<long long>(g.rows) * g.tileHeight > kMaxSidePixels)
        ZE_Util::fatalError(allegroDisplay(display), malformed);

    // Read into a growing buffer: a huge header count is then bounded by the file's real
    // contents instead of being allocated up front.
    const long long count = static_cast<long long>(g.rows) * g.columns;
    int number = 0;
    while (static_cast<long long>(g.cells.size()) < count && reader.integer(number)) {
        // Cells index tiles directly, and draw does not check them again, so each must lie in
        // 0..totalTiles-1.
        if (number < 0 || number >= g.totalTiles)
            ZE_Util::fatalError(allegroDisplay(display), malformed);
        g.cells.push_back(number);
    }
    // Fewer numbers than rows times columns is malformed. Numbers past that count are left unread.
    if (static_cast<long long>(g.cells.size()) < count)
        ZE_Util::fatalError(allegroDisplay(display), malformed);
    return g;
}

void ZE_Map::loadTiles(std::string)
{
    tileset = bitmap;
    // The tile grid must fit inside the image, or sub-bitmaps would reach past its edges.
    if (static_cast<long long>(tilesetColumns) * tileWidth > al_get_bitmap_width(tileset) ||
        static_cast<long long>(tilesetRows) * tileHeight > al_get_bitmap_height(tileset))
        ZE_Util::fatalError(allegroDisplay(display), "File '" + dataName + "' is malformed!");

    // Sub-bitmaps of the tileset: the same pixels as copies, one texture for the whole layer.
    tiles = new ALLEGRO_BITMAP*[totalTiles];
    int n = 0;
    // Tiles are numbered row by row. With 8 columns, tile 10 is at row 1, column 2. Grid cells
    // numbered totalTiles or above get no tile.
    for (int r = 0; r < tilesetRows; ++r)
        for (int c = 0; c < tilesetColumns; ++c, ++n)
            if (n < totalTiles)
                tiles[n] = al_create_sub_bitmap(tileset, tileWidth * c, tileHeight * r,
                                                tileWidth, tileHeight);
    // Read back once, at loading, to find the fully transparent tiles.
    tileShows = new unsigned char[totalTiles]();
    ALLEGRO_LOCKED_REGION* locked =
        al_lock_bitmap(tileset, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
    for (int t = 0; t < totalTiles; ++t) {
        // The lock failed, so the pixels cannot be read.
        if (!locked) {
            tileShows[t] = 1;  // cannot tell: draw it
            continue;
        }
        const int left = tileWidth * (t % tilesetColumns);
        const int top = tileHeight * (t / tilesetColumns);
        // Scanning of a tile stops at its first pixel with nonzero alpha.
        for (int py = 0; py < tileHeight && !tileShows[t]; ++py) {
            const unsigned char* row = static_cast<const unsigned char*>(locked->data) +
                                       static_cast<long long>(top + py) * locked->pitch;
            for (int px = 0; px < tileWidth; ++px)
                if (row[4 * (left + px) + 3] != 0) {  // bytes R, G, B, A
                    tileShows[t] = 1;
                    break;
                }
        }
    }
    if (locked)
        al_unlock_bitmap(tileset);
    // The tileset stays alive behind its tiles; nothing draws it directly.
    bitmap = nullptr;
}

void ZE_Map::draw()
{
    if (!enable)
        return;
    // The parallax divides the scroll. With parallax 2 and a scroll of 100, the layer moves 50
    // pixels.
    const float sx = offset(scrollXP) / parallax;
    const float sy = offset(scrollYP) / parallax;
    const ALLEGRO_COLOR tint = al_map_rgba(static_cast<unsigned char>(alpha * tintRed),
                                           static_cast<unsigned char>(alpha * tintGreen),
                                           static_cast<unsigned char>(alpha * tintBlue), alpha);
    const int flags = flipHorizontal | flipVertical;
    const float screenW = static_cast<float>(display->getWidth());
    const float screenH = static_cast<float>(display->getHeight());
    ZE_Hold hold;
    for (int i = 0; i < columns; ++i) {
        const float tx = static_cast<float>(tileWidth * i) - sx;
        // A whole column is skipped when it lies more than a tile beyond either side of the
        // screen.
        if (!(tx + tileWidth > 0 && tx - tileWidth < screenW))
            continue;
        for (int j = 0; j < rows; ++j) {
            const float ty = static_cast<float>(tileHeight * j) - sy;
            const int tile = cells[columns * j + i];
            // Rows off screen and fully transparent tiles are not drawn.
            if (ty + tileHeight > 0 && ty - tileHeight < screenH && tileShows[tile])
                al_draw_tinted_bitmap(tiles[tile], tint, tx, ty, flags);
        }
    }
}

void ZE_Map::debug()
{
    if (!enable)
        return;
    const float sx = offset(scrollXP) / parallax;
    const float sy = offset(scrollYP) / parallax;
    // Marks each tile's top-left corner with a yellow pixel, using the same scroll as draw but
    // without culling.
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j)
            ZE_Util::pixel(static_cast<float>(tileWidth * i) - sx,
                           static_cast<float>(tileHeight * j) - sy, 255, 255, 0);
}

void ZE_Map::reset()
{
    ZE_Bitmap::reset();
}
