#include "frame/StartupClock.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace {

double bootSeconds()
{
    timespec now;
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Field 22 of /proc/self/stat: the start time in clock ticks after boot. The command name
// (field 2) may hold spaces, so counting starts after its closing parenthesis.
double processStart()
{
    char text[1024] = {};
    const int file = open("/proc/self/stat", O_RDONLY);
    if (file < 0)
        return bootSeconds();
    const ssize_t length = read(file, text, sizeof text - 1);
    close(file);
    const char* field = length > 0 ? std::strrchr(text, ')') : nullptr;
    if (!field)
        return bootSeconds();
    for (int n = 2; n < 22 && field; ++n)
        field = std::strchr(field + 1, ' ');
    if (!field)
        return bootSeconds();
    return static_cast<double>(std::strtoull(field + 1, nullptr, 10)) /
           static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace

double startupClock()
{
    static const double start = processStart();
    return bootSeconds() - start;
}
