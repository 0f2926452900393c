/*
 * Replaces the C allocator and every operator new and delete with wrappers that forward to glibc's
 * __libc_ functions, and counts each allocation made while counting is on. Each counted allocation
 * is classified by walking the stack with _Unwind_Backtrace: frames in the probe's own section and
 * in the runtime libraries recorded by start() are passed over, and the first remaining frame
 * decides. If that frame lies in an executable segment of the loaded object holding
 * allocprobe::start, the allocation is ours; otherwise it is the driver's. start() fills fixed
 * range arrays before it turns counting on, and a thread-local flag stops the unwinder's own
 * allocations from re-entering the classification. Frees are never counted.
 */
#include "tools/allocprobe/AllocationProbe.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <link.h>
#include <malloc.h>
#include <new>
#include <stdlib.h>
#include <unwind.h>

// glibc's allocator under its own names: what every replacement below forwards to.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void __libc_free(void* block);
void* __libc_memalign(size_t alignment, size_t size);
void* __libc_valloc(size_t size);
void* __libc_pvalloc(size_t size);
}

// Every function of the probe goes into one section, so that a stack walk can skip the probe's
// own frames by address; the linker names its bounds.
#define PROBE __attribute__((section("allocprobe_text"), noinline))
// These bounds are used only in visitFrame, to recognise a return address inside the probe's own
// code.
extern "C" const char __start_allocprobe_text[];
extern "C" const char __stop_allocprobe_text[];

namespace {

// Half-open interval [low, high) covering one executable segment.
struct Range {
    std::uintptr_t low;
    std::uintptr_t high;
};

// Segments past 64 in either array are not recorded. Walks deeper than 64 frames stop with the
// owner still UNKNOWN, which is counted as the driver's.
constexpr int MAX_RANGES = 64;
constexpr int MAX_DEPTH = 64;

// Nonzero while counting is on; read on every allocation by every thread.
int counting = 0;
unsigned long oursCount = 0;
unsigned long driverCount = 0;

// executable holds the code segments of the object containing start(); skipped holds those of the
// runtime libraries accepted by passesOn.
Range executable[MAX_RANGES];
int executableCount = 0;
Range skipped[MAX_RANGES];
int skippedCount = 0;

// Set while this thread classifies an allocation: whatever the unwinder allocates meanwhile
// is passed straight through.
thread_local bool busy __attribute__((tls_model("initial-exec"))) = false;

enum class Owner { UNKNOWN, OURS, DRIVER };

// Linear scan, at most MAX_RANGES comparisons per frame.
PROBE bool within(const Range* ranges, int count, std::uintptr_t address)
{
    for (int i = 0; i < count; ++i)
        if (address >= ranges[i].low && address < ranges[i].high)
            return true;
    return false;
}

// Libraries that only carry a request on: the caller that made it decides.
PROBE bool passesOn(const char* name)
{
    // Each name is matched as a substring anywhere in the path, so a versioned name such as
    // "/libc.so.6" still matches "/libc.so".
    static const char* const runtime[] = {"/libc.so", "/libstdc++.so", "/libgcc_s.so", "/libm.so",
                                          "/ld-linux"};
    for (const char* library : runtime)
        if (std::strstr(name, library))
            return true;
    return false;
}

// dl_iterate_phdr calls this once per loaded object, and returning 0 keeps the iteration going.
// The first loop checks whether any PT_LOAD segment, executable or not, contains start's address.
PROBE int recordObject(dl_phdr_info* info, size_t, void*)
{
    const std::uintptr_t probe = reinterpret_cast<std::uintptr_t>(&allocprobe::start);
    bool isExecutable = false;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        const std::uintptr_t low = info->dlpi_addr + header.p_vaddr;
        if (header.p_type == PT_LOAD && probe >= low && probe < low + header.p_memsz)
            isExecutable = true;
    }
    Range* ranges = isExecutable ? executable : skipped;
    int& count = isExecutable ? executableCount : skippedCount;
    // An object that neither holds the probe nor passes requests on is not recorded, so its frames
    // fall through to the driver's count.
    if (!isExecutable && !passesOn(info->dlpi_name))
        return 0;
    // Only executable PT_LOAD segments are stored, and storing stops once the chosen array holds
    // MAX_RANGES entries.
    for (int i = 0; i < info->dlpi_phnum && count < MAX_RANGES; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type == PT_LOAD && (header.p_flags & PF_X)) {
            const std::uintptr_t low = info->dlpi_addr + header.p_vaddr;
            ranges[count++] = {low, low + header.p_memsz};
        }
    }
    return 0;
}

// Carried through _Unwind_Backtrace's void* argument; it survives from one frame's callback to the
// next.
struct Walk {
    Owner owner = Owner::UNKNOWN;
    int depth = 0;
};

// Runs once per frame, innermost first. _URC_NO_REASON continues to the caller's frame, and
// _URC_END_OF_STACK stops the walk.
PROBE _Unwind_Reason_Code visitFrame(_Unwind_Context* context, void* data)
{
    Walk& walk = *static_cast<Walk*>(data);
    // The return address minus one lies inside the calling instruction's function.
    const std::uintptr_t address = _Unwind_GetIP(context) - 1;
    // An IP of zero (address + 1 == 0) marks the end of the chain. So does the 65th frame, which
    // leaves the owner UNKNOWN.
    if (++walk.depth > MAX_DEPTH || address + 1 == 0)
        return _URC_END_OF_STACK;
    const std::uintptr_t probeLow = reinterpret_cast<std::uintptr_t>(__start_allocprobe_text);
    const std::uintptr_t probeHigh = reinterpret_cast<std::uintptr_t>(__stop_allocprobe_text);
    if ((address >= probeLow && address < probeHigh) || within(skipped, skippedCount, address))
        return _URC_NO_REASON;
    walk.owner = within(executable, executableCount, address) ? Owner::OURS : Owner::DRIVER;
    return _URC_END_OF_STACK;
}

// busy is set before unwinding, so any allocation _Unwind_Backtrace makes reaches this function
// again and returns at once without being counted. Both UNKNOWN and DRIVER go to driverCount. The
// counters are atomic because every thread allocates.
PROBE void note()
{
    if (busy)
        return;
    busy = true;
    Walk walk;
    _Unwind_Backtrace(visitFrame, &walk);
    __atomic_fetch_add(walk.owner == Owner::OURS ? &oursCount : &driverCount, 1, __ATOMIC_RELAXED);
    busy = false;
}

// Inlined into every entry point: no frame of its own outside the probe's section.
__attribute__((always_inline)) inline void count()
{
    if (__atomic_load_n(&counting, __ATOMIC_RELAXED))
        note();
}

// All the aligned entry points share this function, so each is counted once before it forwards to
// __libc_memalign.
PROBE void* alignedAllocate(size_t alignment, size_t size)
{
    count();
    return __libc_memalign(alignment, size);
}

// operator new's contract: retry through the new handler, throw when there is none.
PROBE void* allocateOrThrow(size_t size, size_t alignment)
{
    // The loop repeats only after a new handler returns, since a handler may free memory. The
    // unaligned path goes through the replacement malloc, which does the counting, so each new is
    // counted exactly once.
    for (;;) {
        // A zero-byte request becomes one byte, so each call yields a distinct non-null block.
        const size_t bytes = size ? size : 1;
        void* block = alignment ? alignedAllocate(alignment, bytes) : malloc(bytes);
        if (block)
            return block;
        std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        handler();
    }
}

// Any exception is turned into nullptr, whether it is bad_alloc or something thrown by a new
// handler.
PROBE void* allocateOrNull(size_t size, size_t alignment) noexcept
{
    try {
        return allocateOrThrow(size, alignment);
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

namespace allocprobe {

// Range counts are zeroed and refilled on every call. The release store makes counting visible
// only after the ranges are written. Objects loaded later are in no range, so their frames count
// as the driver's.
PROBE void start()
{
    executableCount = 0;
    skippedCount = 0;
    dl_iterate_phdr(recordObject, nullptr);
    __atomic_store_n(&counting, 1, __ATOMIC_RELEASE);
}

// Counts are kept; only the classification stops.
PROBE void stop()
{
    __atomic_store_n(&counting, 0, __ATOMIC_RELEASE);
}

// Zeroes both totals without touching counting, so a run can be measured again without calling
// start().
PROBE void reset()
{
    __atomic_store_n(&oursCount, 0, __ATOMIC_RELAXED);
    __atomic_store_n(&driverCount, 0, __ATOMIC_RELAXED);
}

PROBE unsigned long ours()
{
    return __atomic_load_n(&oursCount, __ATOMIC_RELAXED);
}

PROBE unsigned long driver()
{
    return __atomic_load_n(&driverCount, __ATOMIC_RELAXED);
}

}  // namespace allocprobe

extern "C" {

PROBE void* malloc(size_t size) noexcept
{
    count();
    return __libc_malloc(size);
}

// The trailing underscore keeps the parameter from hiding count().
PROBE void* calloc(size_t count_, size_t size) noexcept
{
    count();
    return __libc_calloc(count_, size);
}

// Counted once whatever the block or size, including a null block or a shrink.
PROBE void* realloc(void* block, size_t size) noexcept
{
    count();
    return __libc_realloc(block, size);
}

// An overflowing product, such as 2^63 × 2 with a 64-bit size_t, sets ENOMEM and returns null
// without counting. Any other product is counted once inside realloc.
PROBE void* reallocarray(void* block, size_t count_, size_t size) noexcept
{
    size_t total;
    if (__builtin_mul_overflow(count_, size, &total)) {
        errno = ENOMEM;
        return nullptr;
    }
    return realloc(block, total);
}

// Frees are never counted.
PROBE void free(void* block) noexcept
{
    __libc_free(block);
}

// The alignment must be a power of two and a multiple of sizeof(void*). With 8-byte pointers, 24
// fails the power test and 4 fails the multiple test. On any failure *out is left unchanged.
PROBE int posix_memalign(void** out, size_t alignment, size_t size) noexcept
{
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    void* block = alignedAllocate(alignment, size);
    if (!block)
        return ENOMEM;
    *out = block;
    return 0;
}

// No alignment checks here; the values go straight to __libc_memalign.
PROBE void* aligned_alloc(size_t alignment, size_t size) noexcept
{
    return alignedAllocate(alignment, size);
}

PROBE void* memalign(size_t alignment, size_t size) noexcept
{
    return alignedAllocate(alignment, size);
}

// valloc and pvalloc count themselves because they forward directly rather than through
// alignedAllocate.
PROBE void* valloc(size_t size) noexcept
{
    count();
    return __libc_valloc(size);
}

PROBE void* pvalloc(size_t size) noexcept
{
    count();
    return __libc_pvalloc(size);
}

}  // extern "C"

// Each throwing form retries through the new handler, and each nothrow form returns nullptr
// instead of throwing.
PROBE void* operator new(size_t size) { return allocateOrThrow(size, 0); }
PROBE void* operator new[](size_t size) { return allocateOrThrow(size, 0); }
PROBE void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return allocateOrNull(size, 0);
}
PROBE void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return allocateOrNull(size, 0);
}
// An align_val_t becomes a nonzero size_t, which selects the memalign path in allocateOrThrow.
PROBE void* operator new(size_t size, std::align_val_t alignment)
{
    return allocateOrThrow(size, static_cast<size_t>(alignment));
}
PROBE void* operator new[](size_t size, std::align_val_t alignment)
{
    return allocateOrThrow(size, static_cast<size_t>(alignment));
}
PROBE void* operator new(size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return allocateOrNull(size, static_cast<size_t>(alignment));
}
PROBE void* operator new[](size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return allocateOrNull(size, static_cast<size_t>(alignment));
}

// Every delete form ignores its size and alignment and hands the block to __libc_free, including
// blocks from __libc_memalign.
PROBE void operator delete(void* block) noexcept { __libc_free(block); }
PROBE void operator delete[](void* block) noexcept { __libc_free(block); }
PROBE void operator delete(void* block, const std::nothrow_t&) noexcept { __libc_free(block); }
PROBE void operator delete[](void* block, const std::nothrow_t&) noexcept { __libc_free(block); }
PROBE void operator delete(void* block, size_t) noexcept { __libc_free(block); }
PROBE void operator delete[](void* block, size_t) noexcept { __libc_free(block); }
PROBE void operator delete(void* block, std::align_val_t) noexcept { __libc_free(block); }
PROBE void operator delete[](void* block, std::align_val_t) noexcept { __libc_free(block); }
PROBE void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept
{
    __libc_free(block);
}
PROBE void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept
{
    __libc_free(block);
}
PROBE void operator delete(void* block, size_t, std::align_val_t) noexcept { __libc_free(block); }
PROBE void operator delete[](void* block, size_t, std::align_val_t) noexcept { __libc_free(block); }
