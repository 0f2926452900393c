/*
 * Stands between the game and Allegro. The extern "C" functions below replace Allegro's drawing,
 * hold, flip and rest calls for this program, record the outermost draw into whichever DrawTally
 * open made listening, and forward to the real functions that bind looked up. A tally counts only
 * between beginFrame and endFrame: add files each record by kind, counts runs of bitmap and text
 * draws from the same sheet, and appends it to storage reserved by open. The flip and rest
 * wrappers keep process-wide figures that the static getters read whether or not a tally is open.
 */
#include "frame/DrawTally.h"

#include "engine/ZE_Display.h"
#include "frame/StartupClock.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>

// The bounds of this program's code, named by the linker.
extern "C" const char __executable_start;
extern "C" const char etext;

namespace {

// Allegro's own functions behind the ones defined below.
struct Real {
    // Each stays null until bind fills it, so bind must run before the first wrapped call.
    decltype(&al_draw_bitmap) drawBitmap;
    decltype(&al_draw_tinted_bitmap) drawTintedBitmap;
    decltype(&al_draw_tinted_scaled_rotated_bitmap) drawTintedScaledRotatedBitmap;
    decltype(&al_draw_text) drawText;
    decltype(&al_draw_filled_rectangle) drawFilledRectangle;
    decltype(&al_draw_rectangle) drawRectangle;
    decltype(&al_draw_pixel) drawPixel;
    decltype(&al_draw_filled_circle) drawFilledCircle;
    decltype(&al_hold_bitmap_drawing) holdBitmapDrawing;
    decltype(&al_flip_display) flipDisplay;
    decltype(&al_rest) rest;
} real;

// The calls come from the engine's free drawing code, which knows nothing of the benchmark:
// the tally that listens is reached through this one pointer.
DrawTally* listening = nullptr;
// Allegro calls its own public functions too (al_draw_bitmap goes through
// al_draw_tinted_bitmap): only the outermost call is the game's.
int depth = 0;
bool held = false;
double restedOutsideFades = 0.0;
// When null, every rest made from the program's code is counted.
const ZE_Display* fadingDisplay = nullptr;
// Negative until the first flip sets it, which is how firstFlipTime reports that none has happened
// yet.
double firstFlip = -1.0;

template <typename Function>
void find(Function& function, const char* name)
{
    // RTLD_NEXT skips this program's own definitions and returns the next one in load order,
    // Allegro's; a missing symbol ends the process instead of leaving a null pointer.
    function = reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
    if (!function) {
        std::fprintf(stderr, "frame_bench: Allegro's %s not found\n", name);
        std::exit(1);
    }
}

const void* sheetOf(ALLEGRO_BITMAP* bitmap)
{
    // Sub-bitmaps report their parent, so sprites cut from one atlas count as one sheet and do not
    // split a held run.
    ALLEGRO_BITMAP* parent = al_get_parent_bitmap(bitmap);
    return parent ? parent : bitmap;
}

void noteBitmap(ALLEGRO_BITMAP* bitmap, float x, float y, float scaleX, float scaleY)
{
    // Depth 1 is the game's own call; deeper ones come from inside Allegro and would count the
    // same draw twice.
    if (!listening || depth != 1)
        return;
    // Absolute scales keep mirrored draws positive: a 32-pixel bitmap at scale -2 records a width
    // of 64.
    const float w = static_cast<float>(al_get_bitmap_width(bitmap)) * std::fabs(scaleX);
    const float h = static_cast<float>(al_get_bitmap_height(bitmap)) * std::fabs(scaleY);
    listening->add({DrawRecord::BITMAP, 0, x, y, w, h}, sheetOf(bitmap), held);
}

void notePrimitive(DrawRecord::Kind kind, float x, float y, float w, float h)
{
    if (listening && depth == 1)
        listening->add({kind, 0, x, y, w, h}, nullptr, held);
}

// Raises depth for the whole wrapper, the forwarded call included, so Allegro's nested public
// calls see depth 2 or more.
struct Call {
    Call() { ++depth; }
    ~Call() { --depth; }
};

}  // namespace

void DrawTally::bind()
{
    find(real.drawBitmap, "al_draw_bitmap");
    find(real.drawTintedBitmap, "al_draw_tinted_bitmap");
    find(real.drawTintedScaledRotatedBitmap, "al_draw_tinted_scaled_rotated_bitmap");
    find(real.drawText, "al_draw_text");
    find(real.drawFilledRectangle, "al_draw_filled_rectangle");
    find(real.drawRectangle, "al_draw_rectangle");
    find(real.drawPixel, "al_draw_pixel");
    find(real.drawFilledCircle, "al_draw_filled_circle");
    find(real.holdBitmapDrawing, "al_hold_bitmap_drawing");
    find(real.flipDisplay, "al_flip_display");
    find(real.rest, "al_rest");
}

void DrawTally::open(int frameCapacity, int recordsPerFrame)
{
    // Both vectors are reserved here so push_back in add never reallocates while frames are
    // tallied; a later open makes its own tally the listening one.
    frames.clear();
    records.clear();
    frames.reserve(frameCapacity);
    records.reserve(static_cast<size_t>(frameCapacity) * recordsPerFrame);
    listening = this;
}

void DrawTally::close()
{
    listening = nullptr;
}

void DrawTally::beginFrame()
{
    if (frames.size() == frames.capacity()) {
        std::fprintf(stderr, "frame_bench: more tallied frames than reserved\n");
        std::exit(1);
    }
    FrameTally tally;
    // The frame's records start where the previous frame's ended; resetting lastSheet makes its
    // first sheeted draw open a run.
    tally.firstRecord = static_cast<int>(records.size());
    frames.push_back(tally);
    lastSheet = nullptr;
    inFrame = true;
}

void DrawTally::endFrame()
{
    inFrame = false;
}

void DrawTally::add(const DrawRecord& record, const void* sheet, bool isHeld)
{
    if (!inFrame)
        return;
    FrameTally& tally = frames.back();
    switch (record.kind) {
    case DrawRecord::BITMAP:
        ++tally.bitmaps;
        break;
    case DrawRecord::TEXT:
        ++tally.texts;
        break;
    default:
        ++tally.primitives;
        break;
    }
    if (sheet) {
        // A run starts at any unheld draw or at a change of sheet while held: held A, A, B, A
        // gives three runs, unheld A, A gives two. Primitives have no sheet and leave the run
        // open.
        if (!isHeld || sheet != lastSheet)
            ++tally.runs;
        lastSheet = isHeld ? sheet : nullptr;
    }
    if (records.size() == records.capacity()) {
        std::fprintf(stderr, "frame_bench: more draws in a frame than reserved\n");
        std::exit(1);
    }
    records.push_back(record);
    ++tally.records;
}

void DrawTally::holdChanged()
{
    // Starting or ending a hold ends the current run.
    lastSheet = nullptr;
}

double DrawTally::restOutsideFadesSeconds()
{
    return restedOutsideFades;
}

void DrawTally::watchFades(const ZE_Display* display)
{
    fadingDisplay = display;
}

double DrawTally::firstFlipTime()
{
    return firstFlip;
}

// The engine's calls, tallied and passed on.
extern "C" {

void al_draw_bitmap(ALLEGRO_BITMAP* bitmap, float dx, float dy, int flags)
{
    Call call;
    noteBitmap(bitmap, dx, dy, 1, 1);
    real.drawBitmap(bitmap, dx, dy, flags);
}

void al_draw_tinted_bitmap(ALLEGRO_BITMAP* bitmap, ALLEGRO_COLOR tint, float dx, float dy,
                           int flags)
{
    Call call;
    noteBitmap(bitmap, dx, dy, 1, 1);
    real.drawTintedBitmap(bitmap, tint, dx, dy, flags);
}

void al_draw_tinted_scaled_rotated_bitmap(ALLEGRO_BITMAP* bitmap, ALLEGRO_COLOR tint, float cx,
                                          float cy, float dx, float dy, float xscale,
                                          float yscale, float angle, int flags)
{
    Call call;
    // The recorded corner is where the unrotated bitmap's top-left lands: cx 16 at scale 2 drawn
    // at dx 100 gives x 68.
    noteBitmap(bitmap, dx - cx * xscale, dy - cy * yscale, xscale, yscale);
    real.drawTintedScaledRotatedBitmap(bitmap, tint, cx, cy, dx, dy, xscale, yscale, angle,
                                       flags);
}

void al_draw_text(const ALLEGRO_FONT* font, ALLEGRO_COLOR color, float x, float y, int flags,
                  const char* text)
{
    Call call;
    if (listening && depth == 1) {
        // Text is one record: its width is the string's drawn width, glyphs is its byte count, and
        // the font stands as its sheet.
        const float w = static_cast<float>(al_get_text_width(font, text));
        const float h = static_cast<float>(al_get_font_line_height(font));
        const int glyphs = static_cast<int>(std::strlen(text));
        listening->add({DrawRecord::TEXT, glyphs, x, y, w, h}, font, held);
    }
    real.drawText(font, color, x, y, flags, text);
}

void al_draw_filled_rectangle(float x1, float y1, float x2, float y2, ALLEGRO_COLOR color)
{
    Call call;
    notePrimitive(DrawRecord::FILLED_RECTANGLE, x1, y1, x2 - x1, y2 - y1);
    real.drawFilledRectangle(x1, y1, x2, y2, color);
}

void al_draw_rectangle(float x1, float y1, float x2, float y2, ALLEGRO_COLOR color,
                       float thickness)
{
    Call call;
    notePrimitive(DrawRecord::RECTANGLE, x1, y1, x2 - x1, y2 - y1);
    real.drawRectangle(x1, y1, x2, y2, color, thickness);
}

void al_draw_pixel(float x, float y, ALLEGRO_COLOR color)
{
    Call call;
    notePrimitive(DrawRecord::PIXEL, x, y, 1, 1);
    real.drawPixel(x, y, color);
}

void al_draw_filled_circle(float cx, float cy, float r, ALLEGRO_COLOR color)
{
    Call call;
    notePrimitive(DrawRecord::CIRCLE, cx, cy, r, r);
    real.drawFilledCircle(cx, cy, r, color);
}

void al_hold_bitmap_drawing(bool hold)
{
    Call call;
    // Only the game's own holds move held and break runs; Allegro's nested ones pass straight
    // through.
    if (depth == 1) {
        held = hold;
        if (listening)
            listening->holdChanged();
    }
    real.holdBitmapDrawing(hold);
}

void al_flip_display(void)
{
    // Not wrapped in Call and not tied to a tally, so the first flip is timed whatever the depth
    // or tally state.
    if (firstFlip < 0)
        firstFlip = startupClock();
    real.flipDisplay();
}

void al_rest(double seconds)
{
    const double start = startupClock();
    real.rest(seconds);
    // Allegro rests inside its own calls too (waiting for a window to map, say): that is its
    // work, not a rest the game takes.
    const char* caller = static_cast<const char*>(__builtin_return_address(0));
    // A caller outside the program's code range, from __executable_start up to etext, is a shared
    // library.
    if (caller < &__executable_start || caller >= &etext)
        return;
    // A rest counts only when no display is watched or the watched one is not fading.
    if (!fadingDisplay || !fadingDisplay->isFading())
        restedOutsideFades += startupClock() - start;
}

}  // extern "C"
