#ifndef BENCH_FRAME_STARTUPCLOCK_H
#define BENCH_FRAME_STARTUPCLOCK_H

// Seconds since this process was started by the kernel (to 1/100 s, the kernel's start-time
// resolution), on the boot clock. Reads /proc once, on the first call; never allocates.
double startupClock();

#endif
