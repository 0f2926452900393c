/*
 * Counts ticks since start() in one of two ways: clock seconds divided by speed (with speed 0.01,
 * 2.5 s gives 250), or, when stepped, the steps that start() set back to zero.
 */
#include "engine/ZE_Timer.h"

#include <allegro5/allegro.h>

ZE_Timer::ZE_Timer(double speed) : speed(speed) {}

void ZE_Timer::start()
{
    started = true;
    startedAt = al_get_time();
    steps = 0;
}

void ZE_Timer::stop()
{
    started = false;
}

void ZE_Timer::step()
{
    if (stepped && started)
        ++steps;
}

int64_t ZE_Timer::getCount() const
{
    if (!started)
        return 0;
    return stepped ? steps : static_cast<int64_t>((al_get_time() - startedAt) / speed);
}
