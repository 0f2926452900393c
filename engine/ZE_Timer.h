#ifndef ENGINE_ZE_TIMER_H
#define ENGINE_ZE_TIMER_H

#include <cstdint>

// A tick counter that tells how long a screen has been shown: the ticks of the clock since
// start(). Counted from the clock rather than by an Allegro timer, which in a browser moves
// only when events are read, by all the time since the last read (a loading screen reads
// none, and its time would count as the next screen's).
class ZE_Timer {
public:
    explicit ZE_Timer(double speed);

    void start();
    void stop();
    int64_t getCount() const;
    bool isStarted() const { return started; }
    double getSpeed() const { return speed; }
    // Stepped, the count moves only by step() (a test harness calls it once a frame), so a
    // timed screen lasts a fixed number of frames however long each frame takes.
    void setStepped(bool on) { stepped = on; }
    bool isStepped() const { return stepped; }
    // One tick, while started and stepped.
    void step();

private:
    double speed;
    bool started = false;
    double startedAt = 0.0;
    bool stepped = false;
    int64_t steps = 0;
};

#endif
