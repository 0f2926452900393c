/*
 * Appends the parts of compose to the one reused string; numbers are printed into stack buffers
 * first, so no temporary string is built for them.
 */
#include "engine/ZE_Text.h"

#include <cstdio>

ZE_Text::ZE_Text(std::size_t capacity)
{
    text.reserve(capacity);
}

void ZE_Text::add(const char* part)
{
    text += part;
}

void ZE_Text::add(const std::string& part)
{
    text += part;
}

void ZE_Text::add(char part)
{
    text += part;
}

void ZE_Text::add(int part)
{
    add(static_cast<long>(part));
}

void ZE_Text::add(unsigned part)
{
    add(static_cast<long>(part));
}

void ZE_Text::add(long part)
{
    // Room for any 64-bit long, which is 20 characters with its sign, plus the terminator.
    char digits[24];
    std::snprintf(digits, sizeof digits, "%ld", part);
    text += digits;
}

void ZE_Text::add(double part)
{
    char digits[32];
    std::snprintf(digits, sizeof digits, "%g", part);
    text += digits;
}
