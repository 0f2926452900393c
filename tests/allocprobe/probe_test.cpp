// The allocation probe replaces the allocator of the program that links it, so its tests run
// in a program of their own.
#include "tools/allocprobe/AllocationProbe.h"

#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <malloc.h>
#include <new>
#include <string>
#include <vector>

namespace {

// ours counts allocations made by the test's own code; driver counts those made inside a library
// such as Allegro.
struct Counted {
    unsigned long ours;
    unsigned long driver;
};

// Counts what one call allocates; the call frees what it took, outside the count.
Counted countDuring(const std::function<void()>& call)
{
    // Counts are cleared before starting, so each case is measured alone.
    allocprobe::reset();
    allocprobe::start();
    call();
    allocprobe::stop();
    return {allocprobe::ours(), allocprobe::driver()};
}

// Kept out of the optimiser's reach, so that new and delete pairs are not elided.
void* volatile sink;

// A 64-byte alignment makes new take its aligned form, one that the plain form would not exercise.
struct alignas(64) Wide {
    char bytes[64];
};

// Each form must count exactly once, and never as a library's. realloc of a null pointer allocates
// like malloc. 100 characters is longer than the inline buffer of common std::string
// implementations, so that case reaches the heap.
TEST(AllocationProbe, CountsEveryFormOfOurAllocationOnceAsOurs)
{
    const struct {
        const char* form;
        std::function<void()> call;
    } cases[] = {
        {"malloc", [] { sink = std::malloc(24); std::free(sink); }},
        {"calloc", [] { sink = std::calloc(3, 8); std::free(sink); }},
        {"realloc", [] { sink = std::realloc(nullptr, 40); std::free(sink); }},
        {"posix_memalign",
         [] {
             void* p = nullptr;
             ASSERT_EQ(posix_memalign(&p, 64, 100), 0);
             sink = p;
             std::free(p);
         }},
        {"aligned_alloc", [] { sink = aligned_alloc(64, 128); std::free(sink); }},
        {"memalign", [] { sink = memalign(32, 100); std::free(sink); }},
        {"new", [] { int* p = new int(7); sink = p; delete p; }},
        {"new[]", [] { int* p = new int[9]; sink = p; delete[] p; }},
        {"nothrow new", [] { int* p = new (std::nothrow) int(3); sink = p; delete p; }},
        {"aligned new", [] { Wide* p = new Wide; sink = p; delete p; }},
        {"aligned new[]", [] { Wide* p = new Wide[3]; sink = p; delete[] p; }},
        {"strdup in libc", [] { sink = strdup("melange"); std::free(sink); }},
        {"std::string", [] { std::string text(100, 'x'); sink = &text[0]; }},
    };
    for (const auto& c : cases) {
        const Counted counted = countDuring(c.call);
        EXPECT_EQ(counted.ours, 1u) << c.form;
        EXPECT_EQ(counted.driver, 0u) << c.form;
    }
}

// The string is allocated inside Allegro, so at least one library allocation is expected and none
// of ours.
TEST(AllocationProbe, AllocationsInsideALibraryAreTheDrivers)
{
    const Counted counted = countDuring([] {
        ALLEGRO_USTR* text = al_ustr_new("hunters");
        sink = text;
        al_ustr_free(text);
    });
    EXPECT_EQ(counted.ours, 0u);
    EXPECT_GE(counted.driver, 1u);
}

TEST(AllocationProbe, CountsNothingWhileOffAndKeepsCountsUntilReset)
{
    allocprobe::reset();
    allocprobe::start();
    allocprobe::stop();
    // A start and stop with nothing between must leave zero, showing that the probe itself
    // allocates nothing.
    EXPECT_EQ(allocprobe::ours() + allocprobe::driver(), 0u) << "the probe allocated by itself";

    std::vector<int> grown;
    for (int i = 0; i < 1000; ++i)
        grown.push_back(i);
    // The vector's growth happens while the probe is off, so none of it is counted.
    EXPECT_EQ(allocprobe::ours(), 0u);

    allocprobe::start();
    sink = new int[4];
    allocprobe::stop();
    delete[] static_cast<int*>(sink);
    allocprobe::start();
    sink = new int[4];
    allocprobe::stop();
    delete[] static_cast<int*>(sink);
    // Counts add up across start and stop pairs, so the two arrays give 2 until reset clears them.
    EXPECT_EQ(allocprobe::ours(), 2u);
    allocprobe::reset();
    EXPECT_EQ(allocprobe::ours(), 0u);
}

}  // namespace
