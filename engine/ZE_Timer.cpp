#include "engine/ZE_Timer.h"

#include "engine/ZE_Platform.h"

#include <allegro5/allegro.h>

ZE_Timer::ZE_Timer(double speed) : timer(al_create_timer(speed)), speed(speed) {}

void ZE_Timer::start()
{
    al_start_timer(timer);
    al_set_timer_count(timer, 0);
    steps = 0;
    startedAt = al_get_time();
}

void ZE_Timer::stop()
{
    al_stop_timer(timer);
    al_set_timer_count(timer, 0);
    steps = 0;
}

void ZE_Timer::step()
{
    if (stepped && isStarted())
        ++steps;
}

int64_t ZE_Timer::getCount() const
{
    if (stepped)
        return steps;
    // In a browser, Allegro moves a timer only when events are read, by all the time since
    // the last read: a loading screen read none, and its time would count as the intro's.
    // There the count follows the clock from the start.
    if (ZE_Platform::kWeb)
        return isStarted() ? static_cast<int64_t>((al_get_time() - startedAt) / speed) : 0;
    return al_get_timer_count(timer);
}

bool ZE_Timer::isStarted() const
{
    return al_get_timer_started(timer);
}
