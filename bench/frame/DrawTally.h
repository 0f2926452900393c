#ifndef BENCH_FRAME_DRAWTALLY_H
#define BENCH_FRAME_DRAWTALLY_H

#include <vector>

class ZE_Display;

// One draw as it reached Allegro, with the screen rectangle it covers (rotation ignored).
struct DrawRecord {
    enum Kind { BITMAP, TEXT, FILLED_RECTANGLE, RECTANGLE, PIXEL, CIRCLE };
    Kind kind;
    int glyphs;  // TEXT: characters drawn, each one bitmap of the font's sheet
    float x, y, w, h;
};

// What one frame drew: draws by kind, the batches of bitmap and text draws the renderer got
// (a held run ends at a change of sheet or when the hold ends; an unheld draw is a run of its
// own), and every draw.
struct FrameTally {
    int bitmaps = 0;
    int texts = 0;
    int primitives = 0;
    int runs = 0;
    int firstRecord = 0;
    int records = 0;
    int draws() const { return bitmaps + texts + primitives; }
};

// Watches the game's drawing from outside: this benchmark defines the Allegro drawing calls the
// engine makes, so the engine's calls land here (the game's code is linked into this program),
// get tallied when a tally is open, and go on to Allegro's own functions. The game itself has
// no counting code. Also measures the game's rests and notes the first flip.
class DrawTally {
public:
    // Finds Allegro's own functions; call once, before anything is drawn.
    static void bind();
    // Opens tallying frames into this object; capacity fixes its storage (nothing allocated later).
    void open(int frames, int recordsPerFrame);
    void close();
    // Each frame between beginFrame and endFrame becomes one FrameTally.
    void beginFrame();
    void endFrame();

    int frameCount() const { return static_cast<int>(frames.size()); }
    const FrameTally& frame(int i) const { return frames[i]; }
    const DrawRecord& record(int i) const { return records[i]; }

    // Seconds the game slept in al_rest while no fade of the watched display ran.
    static double restOutsideFadesSeconds();
    static void watchFades(const ZE_Display* display);
    // The time (startupClock) of the first al_flip_display, or -1 before it.
    static double firstFlipTime();

    void add(const DrawRecord& record, const void* sheet, bool held);
    void holdChanged();

private:
    std::vector<FrameTally> frames;
    std::vector<DrawRecord> records;
    const void* lastSheet = nullptr;
    bool inFrame = false;
};

#endif
