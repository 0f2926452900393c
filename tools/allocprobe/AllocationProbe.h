#ifndef TOOLS_ALLOCPROBE_ALLOCATIONPROBE_H
#define TOOLS_ALLOCPROBE_ALLOCATIONPROBE_H

// Counts heap allocations and tells the game's own from those of the libraries it drives.
//
// Linking the `allocprobe` target into a program replaces, in that program, every form of
// operator new and delete and the C allocator (malloc, calloc, realloc, free, posix_memalign,
// aligned_alloc, memalign, valloc, pvalloc). Each forwards to glibc's own allocator
// (__libc_malloc and its kin), so memory from either side may be freed by the other.
// Only benchmarks and tests link it; the game itself and the sanitized build never do.
//
// While counting is on (start() .. stop()), every allocation of every thread is counted once
// (new counts through malloc; realloc and calloc count as one) and classified by its caller:
// the call stack is walked with _Unwind_Backtrace, frames inside the probe, libc, libstdc++,
// libgcc and libm are skipped (they only pass a request on), and the first remaining frame
// decides. If it lies in the main executable, the allocation is ours: the game's code is linked
// into it statically. If it lies in any other shared object (Allegro, Mesa/GL, X, OpenAL, ...)
// or no frame remains, it is the driver's. So a text the game builds with std::string is ours,
// while the buffers Mesa allocates inside al_flip_display are the driver's.
//
// The probe never allocates: the address ranges come from dl_iterate_phdr into fixed arrays
// when start() is called, and a per-thread flag keeps an allocation made while classifying
// (by the unwinder, say) from being counted or classified again. With counting off, each call
// costs one relaxed atomic load on top of glibc's allocator.
namespace allocprobe {

// Records the address ranges of the executable and of the skipped libraries (libraries loaded
// later count as the driver's), then counts from here on. Counts are kept until reset().
void start();
void stop();
void reset();
unsigned long ours();
unsigned long driver();

}  // namespace allocprobe

#endif
