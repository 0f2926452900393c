/*
 * Replays one tallied frame at its lowest cost. copyFrame copies a frame's records out of a
 * DrawTally, and drawFrame, which can then run any number of times, turns every bitmap and each
 * text glyph into a quad of the sheet made in the constructor. It then draws the primitives in a
 * second pass.
 */
#include "frame/DrawFloor.h"

#include "engine/ZE_Display.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>

namespace {
constexpr int kSheetSide = 1024;
}

DrawFloor::DrawFloor(ZE_Display* display) : display(display)
{
    // Half-transparent, so every quad blends as the game's sprites do.
    sheet = al_create_bitmap(kSheetSide, kSheetSide);
    // The sheet stays the drawing target until restoreTarget, so the clear must come between the
    // two calls.
    al_set_target_bitmap(sheet);
    al_clear_to_color(al_map_rgba(96, 64, 32, 128));
    display->restoreTarget();
}

DrawFloor::~DrawFloor()
{
    al_destroy_bitmap(sheet);
}

void DrawFloor::copyFrame(const DrawTally& tally, int frame)
{
    const FrameTally& counted = tally.frame(frame);
    // Cleared first, so a second copy replaces the earlier frame's draws; a frame's records lie
    // together from firstRecord.
    draws.clear();
    for (int i = 0; i < counted.records; ++i)
        draws.push_back(tally.record(counted.firstRecord + i));
}

void DrawFloor::drawFrame()
{
    display->beginFrame();
    al_clear_to_color(al_map_rgb(0, 0, 0));
    const ALLEGRO_COLOR white = al_map_rgb(255, 255, 255);
    auto quad = [this, white](float x, float y, float w, float h) {
        // The source rectangle is clamped to the sheet and stretched: a 2000 by 30 box samples
        // 1024 by 30 of it.
        const float sw = w < kSheetSide ? w : kSheetSide;
        const float sh = h < kSheetSide ? h : kSheetSide;
        al_draw_tinted_scaled_bitmap(sheet, white, 0, 0, sw, sh, x, y, w, h, 0);
    };
    // Only bitmap and font draws may be made while held, so the primitives wait for the second
    // pass.
    al_hold_bitmap_drawing(true);
    for (const DrawRecord& d : draws) {
        if (d.kind == DrawRecord::BITMAP) {
            quad(d.x, d.y, d.w, d.h);
        } else if (d.kind == DrawRecord::TEXT && d.glyphs > 0) {
            // Text 90 wide with 3 glyphs becomes three 30-wide quads at x, x + 30 and x + 60; a
            // zero glyph count is skipped before the division.
            const float w = d.w / static_cast<float>(d.glyphs);
            for (int g = 0; g < d.glyphs; ++g)
                quad(d.x + w * static_cast<float>(g), d.y, w, d.h);
        }
    }
    al_hold_bitmap_drawing(false);
    for (const DrawRecord& d : draws) {
        switch (d.kind) {
        case DrawRecord::FILLED_RECTANGLE:
            al_draw_filled_rectangle(d.x, d.y, d.x + d.w, d.y + d.h, white);
            break;
        case DrawRecord::RECTANGLE:
            al_draw_rectangle(d.x, d.y, d.x + d.w, d.y + d.h, white, 1.0f);
            break;
        case DrawRecord::PIXEL:
            al_draw_pixel(d.x, d.y, white);
            break;
        case DrawRecord::CIRCLE:
            al_draw_filled_circle(d.x, d.y, d.w, white);
            break;
        default:
            break;
        }
    }
    al_flip_display();
}
