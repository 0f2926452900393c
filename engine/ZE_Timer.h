#ifndef ENGINE_ZE_TIMER_H
#define ENGINE_ZE_TIMER_H

#include <cstdint>

struct ALLEGRO_TIMER;

// A tick counter that tells how long a screen has been shown. Never attached to a queue.
class ZE_Timer {
public:
    explicit ZE_Timer(double speed);

    void start();
    void stop();
    int64_t getCount() const;
    bool isStarted() const;
    double getSpeed() const { return speed; }
    // Stepped, the count moves only by step() (a test harness calls it once a frame), so a
    // timed screen lasts a fixed number of frames however long each frame takes.
    void setStepped(bool on) { stepped = on; }
    bool isStepped() const { return stepped; }
    // One tick, while started and stepped.
    void step();

private:
    ALLEGRO_TIMER* timer;
    double speed;
    bool stepped = false;
    int64_t steps = 0;
    double startedAt = 0.0;
};

#endif
