/*
 * Tests ZE_Map layers loaded from a generated tileset PNG and a text file beside it that shares
 * its base name with ".map" in place of ".png". That file holds seven "value label" header lines,
 * a "grid:" heading and the tile numbers row by row. Normal cases load through world::display(),
 * draw onto a world::Canvas and read pixels back. They check tile placement, scrolling divided by
 * the parallax through pointers to outside camera floats, culling at the screen edges, debug
 * corner marks, opacity and transparent tiles. Death cases write files into a child directory and
 * expect exit status 1 with a "malformed" or "not found" message naming the file.
 */
#include "engine/ZE_Map.h"

#include "world_support.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

using testsupport::TempDir;
using testsupport::writeFile;

namespace {

// The cells are written verbatim, whatever the header claims, so broken files can be produced. A
// line ends after every `columns` cells: with 4 columns, 12 cells make three lines of four.
std::string mapText(int rows, int columns, int tw, int th, int tsRows, int tsColumns, int total,
                    const std::vector<int>& cells)
{
    std::ostringstream out;
    out << rows << " rows\n"
        << columns << " columns\n"
        << tw << " tile_width\n"
        << th << " tile_height\n"
        << tsRows << " tileset_rows\n"
        << tsColumns << " tileset_columns\n"
        << total << " total_tiles\n"
        << "grid:\n";
    for (size_t k = 0; k < cells.size(); ++k)
        out << cells[k] << ((k + 1) % columns == 0 ? "\n" : " ");
    return out.str();
}

// A tileset of 2 x 3 tiles of 16 x 16, tile k coloured world::numbered(k), and its ".map".
std::string makeLayer(const TempDir& dir, int rows, int columns, int total,
                      const std::vector<int>& cells, const std::string& name = "layer")
{
    const std::string png = dir.file(name + ".png");
    // 2 rows by 3 columns of 16-pixel tiles make a 48 x 32 sheet. The header always describes this
    // tileset, so only the grid size, the total and the cells vary between callers.
    world::saveGridSheet(png, 2, 3, 16, 16);
    writeFile(dir.file(name + ".map"), mapText(rows, columns, 16, 16, 2, 3, total, cells));
    return png;
}

std::vector<int> filled(int count, int tile)
{
    return std::vector<int>(static_cast<size_t>(count), tile);
}

}  // namespace

// 3 rows x 4 columns at 16 px give 64 x 48 pixels. getCell takes the column first and the row
// second, and it must match the row-major index 4 * j + i into the written cells.
TEST(Map, ReadsTheHeaderAndTheGrid)
{
    TempDir dir;
    const std::vector<int> cells = {0, 1, 2, 3, 4, 5, 5, 4, 3, 2, 1, 0};
    ZE_Map map(makeLayer(dir, 3, 4, 6, cells), world::display(), 2);
    EXPECT_EQ(map.getRows(), 3);
    EXPECT_EQ(map.getColumns(), 4);
    EXPECT_EQ(map.getTileWidth(), 16);
    EXPECT_EQ(map.getTileHeight(), 16);
    EXPECT_EQ(map.getTotalTiles(), 6);
    EXPECT_EQ(map.getParallax(), 2);
    EXPECT_EQ(map.getMapWidth(), 64);
    EXPECT_EQ(map.getMapHeight(), 48);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(map.getCell(i, j), cells[4 * j + i]);
    EXPECT_EQ(map.getBitmap(), nullptr) << "the tileset is not drawn directly";
}

// Only 4 of the sheet's 6 tiles are declared. Each tile is a sub-bitmap of one shared parent,
// taken row-major: tile n sits at x = 16 * (n % 3) and y = 16 * (n / 3), so tile 3 is at (0, 16).
// Drawn, tile n shows red 10 * (n + 1).
TEST(Map, TilesAreTheTilesetRegionsRowMajorUpToTheTotal)
{
    TempDir dir;
    ZE_Map map(makeLayer(dir, 1, 4, 4, {0, 1, 2, 3}), world::display(), 1);
    ASSERT_EQ(map.getTotalTiles(), 4) << "fewer than the grid's 6";
    for (int n = 0; n < 4; ++n) {
        ALLEGRO_BITMAP* tile = map.getTile(n);
        EXPECT_EQ(al_get_bitmap_width(tile), 16);
        EXPECT_EQ(al_get_bitmap_x(tile), 16 * (n % 3)) << n;
        EXPECT_EQ(al_get_bitmap_y(tile), 16 * (n / 3)) << n;
        EXPECT_EQ(al_get_parent_bitmap(tile), al_get_parent_bitmap(map.getTile(0)));
    }
    world::Canvas canvas;
    map.draw();
    for (int n = 0; n < 4; ++n)
        EXPECT_EQ(canvas.redAt(16 * n + 8, 8), 10 * (n + 1)) << "tile " << n;
}

// In a 2 x 3 grid, each cell centre shows its own tile, and the first pixel past the right edge (x
// 48) and past the bottom (y 32) stays transparent.
TEST(Map, NarrowMapDrawsAllItsCellsAndNothingBeyond)
{
    TempDir dir;
    const std::vector<int> cells = {5, 4, 3, 2, 1, 0};
    ZE_Map map(makeLayer(dir, 2, 3, 6, cells), world::display(), 1);
    world::Canvas canvas;
    map.draw();
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(canvas.redAt(16 * i + 8, 16 * j + 8), 10 * (cells[3 * j + i] + 1));
    EXPECT_EQ(canvas.alphaAt(48, 8), 0);
    EXPECT_EQ(canvas.alphaAt(8, 32), 0);
}

// A single row of 30 tiles, all tile 2 (red 30). The map's corner lands at minus the camera
// divided by the parallax. For example, parallax 2 with camera x 100 gives -50, so the last red
// pixel is at -50 + 480 - 1 = 429. A negative camera moves the map right and down.
TEST(Map, CameraShiftDividedByTheParallax)
{
    TempDir dir;
    const std::string png = makeLayer(dir, 1, 30, 6, filled(30, 2));
    struct Case {
        int parallax;
        float camX, camY;
        int firstX, firstY;  // where the map's top-left corner lands
    };
    const Case cases[] = {
        {1, 0, 0, 0, 0}, {2, 100, 0, -50, 0}, {1, 100, 0, -100, 0}, {2, 0, 20, 0, -10},
        {1, -30, -10, 30, 10},
    };
    for (const Case& c : cases) {
        ZE_Map map(png, world::display(), c.parallax);
        float sx = c.camX, sy = c.camY;
        map.setScrollXP(&sx);
        map.setScrollYP(&sy);
        world::Canvas canvas;
        map.draw();
        const int right = c.firstX + 30 * 16;  // one past the map's last pixel
        EXPECT_EQ(canvas.redAt(right - 1, c.firstY + 8), 30) << c.parallax << " " << c.camX;
        EXPECT_EQ(canvas.alphaAt(right, c.firstY + 8), 0) << c.parallax << " " << c.camX;
        // A row above the map can be probed only when the map starts below the top of the screen.
        if (c.firstY > 0) {
            EXPECT_EQ(canvas.alphaAt(100, c.firstY - 1), 0);
        }
        EXPECT_EQ(canvas.alphaAt(100, c.firstY + 16), 0);
    }
}

// The cases put a tile edge on both sides of each cut-off: at -16 versus -15 on the left, and at
// 1039 versus 1040 on the right.
TEST(Map, TileVisibilityAtTheScreenEdges)
{
    TempDir dir;
    // 70 columns of 16: the tile at 1024 is just beyond the right edge and still drawn, the
    // one at 1040 is not; on the left a tile whose right edge is at 0 is not drawn.
    const std::string wide = makeLayer(dir, 1, 70, 6, filled(70, 0), "wide");
    ZE_Map row(wide, world::display(), 1);
    // The map holds pointers to these floats, so assigning sx between draws moves the camera
    // without calling the setters again.
    float sx = 0, sy = 0;
    row.setScrollXP(&sx);
    row.setScrollYP(&sy);
    struct Case {
        float camX;
        int probeX;
        bool drawn;
    };
    const Case cases[] = {
        {16, -8, false},     // tile 0 at tx = -16
        {15, -8, true},      // tile 0 at tx = -15
        {0, 1030, true},     // tile 64 at tx = 1024
        {0, 1045, false},    // tile 65 at tx = 1040
        {1, 1040, true},     // tile 65 at tx = 1039
    };
    for (const Case& c : cases) {
        sx = c.camX;
        world::Canvas canvas;
        row.draw();
        EXPECT_EQ(canvas.alphaAt(c.probeX, 8) != 0, c.drawn) << c.camX << " @" << c.probeX;
    }

    // The same vertically: 50 rows, the tile at 768 drawn, the one at 784 not.
    const std::string tall = makeLayer(dir, 50, 1, 6, filled(50, 0), "tall");
    ZE_Map column(tall, world::display(), 1);
    // The same floats are reused. In the vertical cases the camX field feeds sy and probeX is the
    // probe's y.
    column.setScrollXP(&sx);
    column.setScrollYP(&sy);
    sx = 0;
    const Case vertical[] = {{16, -8, false}, {15, -8, true}, {0, 770, true}, {0, 790, false}};
    for (const Case& c : vertical) {
        sy = c.camX;
        world::Canvas canvas;
        column.draw();
        EXPECT_EQ(canvas.alphaAt(8, c.probeX) != 0, c.drawn) << c.camX << " @" << c.probeX;
    }
}

// With parallax 2 and camera x 20 the shift is 10, so the cell corners fall at (-10, 0), (6, 0),
// (-10, 16) and (6, 16). Debug marks each corner with one yellow pixel. A disabled layer paints
// nothing from either draw or debug.
TEST(Map, DisabledDrawsNothingAndDebugMarksCellCorners)
{
    TempDir dir;
    ZE_Map map(makeLayer(dir, 2, 2, 6, {0, 1, 2, 3}), world::display(), 2);
    float sx = 20, sy = 0;  // shifted by 10 at parallax 2
    map.setScrollXP(&sx);
    map.setScrollYP(&sy);
    {
        world::Canvas canvas;
        map.debug();
        // A pixel at a pixel corner may land on any of the four pixels that touch it: look
        // for exactly one yellow pixel around each cell corner and none elsewhere.
        auto yellow = [&](int x, int y) {
            unsigned char r, g, b, a;
            canvas.read(x, y, r, g, b, a);
            return r == 255 && g == 255 && b == 0 && a == 255;
        };
        int total = 0;
        for (int y = -8; y < 40; ++y)
            for (int x = -20; x < 40; ++x)
                total += yellow(x, y);
        EXPECT_EQ(total, 4);
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) {
                const int cx = 16 * i - 10, cy = 16 * j;
                const int near = yellow(cx - 1, cy - 1) + yellow(cx, cy - 1) +
                                 yellow(cx - 1, cy) + yellow(cx, cy);
                EXPECT_EQ(near, 1) << "cell " << i << "," << j;
            }
    }
    map.setEnable(false);
    world::Canvas canvas;
    map.draw();
    map.debug();
    EXPECT_EQ(canvas.alphaAt(-10, 0), 0);
    EXPECT_EQ(canvas.alphaAt(0, 8), 0);
}

TEST(Map, OpacityAppliesToEveryTile)
{
    TempDir dir;
    ZE_Map map(makeLayer(dir, 1, 2, 6, {0, 0}), world::display(), 1);
    // The opacity is applied to each tile, so both opaque tile centres read alpha 100, within 1
    // for rounding.
    map.setAlpha(100);
    world::Canvas canvas;
    map.draw();
    EXPECT_NEAR(canvas.alphaAt(8, 8), 100, 1);
    EXPECT_NEAR(canvas.alphaAt(24, 8), 100, 1);
    map.setAlpha(255);
    map.reset();
    EXPECT_EQ(map.getAlpha(), 255);
}

// The sheet is one row of three 16-pixel tiles on an opaque blue ground. The lone white pixel
// lands at (21, 7) and its left neighbour stays red 0. The black tile at alpha 8 blends the blue
// to about 200 x (1 - 8/255), roughly 194, which is inside the 180 to 200 bounds.
TEST(Map, EmptyTilesChangeNothingAndANearlyEmptyTileStillShows)
{
    TempDir dir;
    const std::string png = dir.file("sparse.png");
    // Tile 0 empty, tile 1 a single opaque pixel at (5, 7), tile 2 faint everywhere.
    world::savePicture(png, 48, 16, [] {
        al_draw_filled_rectangle(16 + 5, 7, 16 + 6, 8, al_map_rgb(255, 255, 255));
        al_draw_filled_rectangle(32, 0, 48, 16, al_map_rgba(0, 0, 0, 8));
    });
    writeFile(dir.file("sparse.map"), mapText(1, 3, 16, 16, 1, 3, 3, {0, 1, 2}));
    ZE_Map map(png, world::display(), 1);
    world::Canvas canvas;
    al_clear_to_color(al_map_rgb(0, 0, 200));
    map.setAlpha(255);
    map.draw();
    unsigned char r, g, b, a;
    canvas.read(8, 8, r, g, b, a);
    EXPECT_EQ(b, 200) << "under the empty tile";
    canvas.read(16 + 5, 7, r, g, b, a);
    EXPECT_EQ(r, 255) << "the one pixel of tile 1";
    canvas.read(16 + 4, 7, r, g, b, a);
    EXPECT_EQ(r, 0);
    canvas.read(40, 8, r, g, b, a);
    EXPECT_EQ(a, 255);
    EXPECT_LT(b, 200) << "the faint tile darkens the blue a little";
    EXPECT_GT(b, 180);
}

namespace {

// One malformed map file's text and the reason shown if the file is wrongly accepted.
struct BadMap {
    std::string text;
    const char* why;
};

// In the child, it writes a valid 48 x 32 sheet beside the case's text and constructs the map
// without a display. The regex accepts any child directory under /tmp/twinguard-world-.
void expectRejectedMap(const BadMap& c)
{
    // The threadsafe style re-runs the test binary for each child, so Allegro state is set up
    // afresh there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const std::string dir = world::childDirectory();
            world::saveGridSheet(dir + "/l1.png", 2, 3, 16, 16);  // 48 x 32
            writeFile(dir + "/l1.map", c.text);
            ZE_Map map(dir + "/l1.png", nullptr, 1);
        },
        ::testing::ExitedWithCode(1), "File '/tmp/twinguard-world-[^']*/l1\\.map' is malformed!")
        << c.why;
}

}  // namespace

TEST(MapDeath, MalformedMapFilesAreRejected)
{
    // This file is valid: 2 x 2 cells inside a 3 x 2 set of 6 tiles. Each case breaks one thing. 3
    // columns x 16 px match the 48-pixel sheet width, but 4 columns need 64. Two rows of 17 px
    // need 34 of the sheet's 32. A total of 7 exceeds 2 x 3. Tile 6 is one past the total of 6.
    // The "two rows" case swaps the leading digit for words, and "x" replaces the last cell, 5.
    const std::string good = mapText(2, 2, 16, 16, 2, 3, 6, {0, 1, 2, 5});
    const BadMap cases[] = {
        {"two rows" + good.substr(1), "non-numeric rows"},
        {mapText(0, 2, 16, 16, 2, 3, 6, {}), "zero rows"},
        {mapText(2, -2, 16, 16, 2, 3, 6, {0, 1, 2, 3}), "negative columns"},
        {mapText(2, 2, 0, 16, 2, 3, 6, {0, 1, 2, 3}), "zero tile width"},
        {mapText(2, 2, 16, 16, 2, 3, 0, {0, 1, 2, 3}), "no tiles"},
        {mapText(2, 2, 16, 16, 2, 3, 7, {0, 1, 2, 3}), "more tiles than the grid"},
        {mapText(2, 2, 16, 16, 2, 4, 6, {0, 1, 2, 3}), "grid wider than the tileset"},
        {mapText(2, 2, 16, 17, 2, 3, 6, {0, 1, 2, 3}), "grid taller than the tileset"},
        {mapText(2, 2, 16, 16, 2, 3, 6, {0, 1, 2}), "too few cells"},
        {mapText(2000, 2000, 16, 16, 2, 3, 6, {0, 1, 2}), "a huge grid the file does not hold"},
        {mapText(2, 2, 16, 16, 2, 3, 6, {0, 1, 2, 6}), "tile number past the set"},
        {mapText(2, 2, 16, 16, 2, 3, 6, {0, -1, 2, 3}), "negative tile number"},
        {good.substr(0, good.size() - 2) + "x\n", "non-numeric cell"},
        {"2 rows 2 columns 16", "header cut short"},
        {"2 rows 2 columns 16 w 16 h 2 r 3 c 6 total", "no heading before the grid"},
    };
    for (const BadMap& c : cases)
        expectRejectedMap(c);
}

// 524288 x 4096 = 2^31 pixels, and 4097 x 4096 = 2^24 + 4096. The sheet is a single tile, so a 1 x
// 1 tileset of total 1 fits, and every cell is written as 0.
TEST(MapDeath, MapsTooLargeToPlaceAreRejected)
{
    // Every cell present and every tile inside a 4096-pixel tileset, but the map's size in
    // pixels (columns x tile width, rows x tile height) is past what positions can hold.
    struct Case {
        int rows, columns, tileWidth, tileHeight;
        const char* why;
    };
    const Case cases[] = {
        {1, 524288, 4096, 16, "2^31 pixels wide"},
        {524288, 1, 16, 4096, "2^31 pixels tall"},
        {1, 4097, 4096, 16, "just past 2^24 pixels wide"},
    };
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const Case& c : cases) {
        EXPECT_EXIT(
            {
                const std::string dir = world::childDirectory();
                world::savePicture(dir + "/l1.png", c.tileWidth, c.tileHeight, nullptr);
                writeFile(dir + "/l1.map",
                          mapText(c.rows, c.columns, c.tileWidth, c.tileHeight, 1, 1, 1,
                                  filled(c.rows * c.columns, 0)));
                ZE_Map map(dir + "/l1.png", nullptr, 1);
            },
            ::testing::ExitedWithCode(1),
            "File '/tmp/twinguard-world-[^']*/l1\\.map' is malformed!")
            << c.why;
    }
}

// The same child setup with a good file must exit 0, and with 2 if the last cell is wrong. This
// shows that the rejections above come from the file contents and not from the null display or the
// child process.
TEST(MapDeath, AWellFormedMapLoadsInTheSameSetting)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const std::string dir = world::childDirectory();
            world::saveGridSheet(dir + "/l1.png", 2, 3, 16, 16);
            writeFile(dir + "/l1.map", mapText(2, 2, 16, 16, 2, 3, 6, {0, 1, 2, 5}));
            ZE_Map map(dir + "/l1.png", nullptr, 1);
            std::exit(map.getCell(1, 1) == 5 ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
}

// Only the PNG exists, so the message names the missing ".map" derived from its path.
TEST(MapDeath, MissingMapFileEndsWithItsName)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const std::string dir = world::childDirectory();
            world::saveGridSheet(dir + "/l0.png", 1, 1, 16, 16);
            ZE_Map map(dir + "/l0.png", nullptr, 2);
        },
        ::testing::ExitedWithCode(1), "File '/tmp/twinguard-world-[^']*/l0\\.map' not found!");
}
