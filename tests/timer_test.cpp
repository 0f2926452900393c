/*
 * Checks ZE_Timer's two ways of counting: against the clock, where the bounds are wide to allow
 * for a loaded machine, and stepped, where only step calls made while started add to the count and
 * elapsed time adds nothing. Each test initialises Allegro before making a timer.
 */
#include "engine/ZE_Timer.h"

#include <allegro5/allegro.h>
#include <gtest/gtest.h>

TEST(Timer, StartStopAndRestartCountFromZero)
{
    ASSERT_TRUE(al_init());
    ZE_Timer timer(1.0 / 60.0);
    EXPECT_FALSE(timer.isStarted());
    EXPECT_EQ(timer.getCount(), 0);

    timer.start();
    EXPECT_TRUE(timer.isStarted());
    al_rest(0.2);
    const int64_t counted = timer.getCount();
    EXPECT_GE(counted, 8);  // about 12 ticks in 0.2 s; generous for a loaded machine
    EXPECT_LE(counted, 30);

    timer.start();  // a second start only resets the count
    EXPECT_TRUE(timer.isStarted());
    // Below the first reading, which shows the second start cleared the count rather than leaving
    // it running on.
    EXPECT_LT(timer.getCount(), counted);
    al_rest(0.1);
    EXPECT_GT(timer.getCount(), 0);

    timer.stop();
    EXPECT_FALSE(timer.isStarted());
    EXPECT_EQ(timer.getCount(), 0);
    al_rest(0.05);
    EXPECT_EQ(timer.getCount(), 0);
}

TEST(Timer, SteppedCountsOnlyStepsWhileStarted)
{
    ASSERT_TRUE(al_init());
    ZE_Timer timer(1.0 / 60.0);
    timer.setStepped(true);
    timer.step();
    EXPECT_EQ(timer.getCount(), 0) << "not started";
    timer.start();
    al_rest(0.1);  // the clock does not count
    EXPECT_EQ(timer.getCount(), 0);
    for (int i = 0; i < 3; ++i)
        timer.step();
    EXPECT_EQ(timer.getCount(), 3);
    // A restart clears stepped counts as well, and after stop further steps are ignored.
    timer.start();
    EXPECT_EQ(timer.getCount(), 0);
    timer.step();
    timer.stop();
    EXPECT_FALSE(timer.isStarted());
    EXPECT_EQ(timer.getCount(), 0);
    timer.step();
    EXPECT_EQ(timer.getCount(), 0);
}
