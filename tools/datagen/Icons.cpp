#include "tools/datagen/Icons.h"

#include "tools/datagen/Common.h"
#include "tools/datagen/Craft.h"
#include "tools/datagen/Draw.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>

#include <algorithm>
#include <cmath>

namespace datagen {

namespace {

// Drawn once this large and shrunk by whole factors, so every size gets smooth edges.
constexpr int kMaster = 768;
constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};
// The rounded tile inside the square, in units of the master size.
constexpr float kInset = 0.03f;
constexpr float kCorner = 0.17f;

void drawScene()
{
    const float m = kMaster;
    // The loader's dusk: night above, the glow of the sunset low down.
    verticalGradient(0, 0, m, 0.45f * m, rgb(24, 20, 54), rgb(120, 56, 78));
    verticalGradient(0, 0.45f * m, m, 0.72f * m, rgb(120, 56, 78), rgb(246, 150, 74));
    glow(0.22f * m, 0.55f * m, 0.34f * m, rgb(255, 190, 110), 0.8f);
    al_draw_filled_circle(0.22f * m, 0.55f * m, 0.07f * m, colour(rgb(255, 226, 160)));
    // Far hills, then the sand the base stands on.
    polygon({0, 0.70f * m, 0.22f * m, 0.62f * m, 0.48f * m, 0.69f * m, 0.78f * m, 0.64f * m, m,
             0.70f * m, m, m, 0, m},
            colour(rgb(104, 44, 62)));
    gradientPolygon({0, 0.80f * m, 0.5f * m, 0.77f * m, m, 0.80f * m, m, m, 0, m},
                    rgb(214, 128, 64), rgb(150, 74, 42));

    // The base in its own frame's units, barrels reaching above the frame's top.
    const float scale = 0.86f * m / kBaseWidth;
    ALLEGRO_TRANSFORM t;
    al_identity_transform(&t);
    al_scale_transform(&t, scale, scale);
    al_translate_transform(&t, 0.5f * m - scale * kBaseWidth / 2.0f, 0.9f * m - scale * kBaseHeight);
    al_use_transform(&t);
    drawIntactBase();
    al_identity_transform(&t);
    al_use_transform(&t);
}

// How much of the pixel at (x, y) lies inside the rounded tile made smaller all round by
// `margin`: 0..1 over a one-pixel edge.
float tileCoverage(int x, int y, float margin)
{
    const float half = (0.5f - kInset) * kMaster - margin, corner = kCorner * kMaster - margin;
    const float dx = std::max(std::fabs(x + 0.5f - kMaster / 2.0f) - (half - corner), 0.0f);
    const float dy = std::max(std::fabs(y + 0.5f - kMaster / 2.0f) - (half - corner), 0.0f);
    return clamp01(corner + 0.5f - std::sqrt(dx * dx + dy * dy));
}

}  // namespace

void writeIcons(const std::string& outDir)
{
    ALLEGRO_BITMAP* master = newCanvas(kMaster, kMaster);
    drawScene();
    // Cut the tile out, with a dark rim so it stands out on light panels too.
    eachPixel(master, [](int x, int y, float* p) {
        const float inside = tileCoverage(x, y, 0.0f);
        const float light = 0.25f + 0.75f * tileCoverage(x, y, 0.012f * kMaster);
        for (int c = 0; c < 3; ++c)
            p[c] *= light * inside;
        p[3] *= inside;
    });
    for (int size : kSizes) {
        const std::string dir =
            outDir + "/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        makeDirectory(dir);
        ALLEGRO_BITMAP* icon = shrink(master, kMaster / size);
        saveBitmap(icon, dir + "/twinguard.png");
        al_destroy_bitmap(icon);
    }
    al_destroy_bitmap(master);
}

}  // namespace datagen
