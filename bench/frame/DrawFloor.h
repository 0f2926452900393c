#ifndef BENCH_FRAME_DRAWFLOOR_H
#define BENCH_FRAME_DRAWFLOOR_H

#include "frame/DrawTally.h"

#include <vector>

struct ALLEGRO_BITMAP;
class ZE_Display;

// The least a frame can cost on this machine: a tallied frame's bitmap and text draws, each of
// the same size and place, all from one sheet in a single held run, then the same primitives.
// Timed the way the game's frames are (begin, clear, draw, flip).
class DrawFloor {
public:
    explicit DrawFloor(ZE_Display* display);
    ~DrawFloor();
    DrawFloor(const DrawFloor&) = delete;
    DrawFloor& operator=(const DrawFloor&) = delete;

    void copyFrame(const DrawTally& tally, int frame);
    void drawFrame();

private:
    ZE_Display* display;
    ALLEGRO_BITMAP* sheet;
    std::vector<DrawRecord> draws;
};

#endif
